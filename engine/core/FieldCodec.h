#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneValue.h"

namespace engine {

/// How one C++ field type is read from a scene value and fixed up in a copy: a specialisation
/// per type. Core has those of plain values and references; asset types have theirs beside them
/// (AssetFieldCodec).
template <class T, class Enable = void>
struct FieldCodec;

bool ReadColor(const SceneValue& v, Color& out);

template <>
struct FieldCodec<bool> {
  /// true or false; anything else is refused (false) and `out` keeps its value.
  static bool Read(const SceneValue& v, bool& out, FieldContext&) {
    if (!v.IsBool()) return false;
    out = v.AsBool();
    return true;
  }
  static const char* Expected() { return "true or false"; }
  static void Remap(bool&, const RemapTable&) {}
};

/// A number into an integer field must fit it (converting one that does not is undefined);
/// one into a float field must stay finite.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  /// A number that fits the field; refused otherwise, `out` unchanged.
  static bool Read(const SceneValue& v, T& out, FieldContext&) {
    if (!v.IsNumber()) return false;
    double d = v.AsNumber();
    if constexpr (std::is_integral_v<T>) {
      // [-2^digits, 2^digits) for signed types, [0, 2^digits) for unsigned ones; NaN fails both.
      const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
      if (!(d >= (std::is_signed_v<T> ? -end : 0.0) && d < end)) return false;
    } else if (!std::isfinite(static_cast<T>(d))) {
      return false;
    }
    out = static_cast<T>(d);
    return true;
  }
  static const char* Expected() { return "a number"; }
  static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
  /// A text; refused otherwise, `out` unchanged.
  static bool Read(const SceneValue& v, std::string& out, FieldContext&) {
    if (!v.IsString()) return false;
    out = v.AsString();
    return true;
  }
  static const char* Expected() { return "a text"; }
  static void Remap(std::string&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vec2> {
  /// [x, y]; refused otherwise, `out` unchanged.
  static bool Read(const SceneValue& v, Vec2& out, FieldContext&) {
    if (!v.IsArray() || v.Size() != 2 || !v.At(0).IsNumber() || !v.At(1).IsNumber()) return false;
    out = {static_cast<float>(v.At(0).AsNumber()), static_cast<float>(v.At(1).AsNumber())};
    return true;
  }
  static const char* Expected() { return "[x, y]"; }
  static void Remap(Vec2&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vec3> {
  /// [x, y] (z kept) or [x, y, z]; refused otherwise.
  static bool Read(const SceneValue& v, Vec3& out, FieldContext&) {
    if (!v.IsArray() || (v.Size() != 2 && v.Size() != 3)) return false;
    for (size_t i = 0; i < v.Size(); ++i)
      if (!v.At(i).IsNumber()) return false;
    out = {static_cast<float>(v.At(0).AsNumber()), static_cast<float>(v.At(1).AsNumber()),
           v.Size() == 3 ? static_cast<float>(v.At(2).AsNumber()) : 0.0f};
    return true;
  }
  static const char* Expected() { return "[x, y, z]"; }
  static void Remap(Vec3&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vec4> {
  /// [x, y, z, w]; refused otherwise.
  static bool Read(const SceneValue& v, Vec4& out, FieldContext&) {
    if (!v.IsArray() || v.Size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
      if (!v.At(i).IsNumber()) return false;
    out = {static_cast<float>(v.At(0).AsNumber()), static_cast<float>(v.At(1).AsNumber()),
           static_cast<float>(v.At(2).AsNumber()), static_cast<float>(v.At(3).AsNumber())};
    return true;
  }
  static const char* Expected() { return "[a, b, c, d]"; }
  static void Remap(Vec4&, const RemapTable&) {}
};

template <>
struct FieldCodec<Color> {
  /// A colour as ReadColor takes it; refused otherwise.
  static bool Read(const SceneValue& v, Color& out, FieldContext&) { return ReadColor(v, out); }
  static const char* Expected() { return "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1)"; }
  static void Remap(Color&, const RemapTable&) {}
};

/// An object or component by its slash path inside the same file; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
  /// null, or the slash path of an object of the same file (of a component of type T on it);
  /// a path that finds none fails the load with a line naming it.
  static bool Read(const SceneValue& v, Ref<T>& out, FieldContext& ctx) {
    if (v.IsNull()) {
      out = nullptr;
      return true;
    }
    if (!v.IsString()) return false;
    SceneObject* o = ctx.ResolveObject(v.AsString());
    if (!o) {
      ctx.Fail("reference '" + v.AsString() + "' does not resolve");
      return true;
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
      out = o;
    } else {
      T* c = o->Get<T>();
      if (!c) {
        ctx.Fail("object '" + v.AsString() + "' has no component of the field's type");
        return true;
      }
      out = c;
    }
    return true;
  }
  static const char* Expected() { return "an object path"; }
  static void Remap(Ref<T>& ref, const RemapTable& table) {
    T* target = ref.Get();
    if (!target) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      if (SceneObject* m = table.Map(target)) ref = m;
    } else {
      if (Component* m = table.Map(static_cast<const Component*>(target))) ref = static_cast<T*>(m);
    }
  }
};

/// The codec of an asset type T, by its virtual path ("Assets/Art/level3/apple.svg"); null for
/// none. T provides `static std::shared_ptr<T> Load(const std::string& path, std::string& error)`
/// and `static std::shared_ptr<T> Placeholder()`. The module that owns T makes it T's codec:
/// `template <> struct FieldCodec<std::shared_ptr<Sprite>> : AssetFieldCodec<Sprite> {};`
template <class T>
struct AssetFieldCodec {
  /// null, or an asset path; an asset that cannot be loaded is reported and read as the
  /// placeholder, and the load goes on.
  static bool Read(const SceneValue& v, std::shared_ptr<T>& out, FieldContext& ctx) {
    if (v.IsNull()) {
      out = nullptr;
      return true;
    }
    if (!v.IsString()) return false;
    std::string error;
    out = T::Load(v.AsString(), error);
    if (!out) {
      ctx.MissingAsset(v.AsString(), error);
      out = T::Placeholder();
    }
    return true;
  }
  static const char* Expected() { return "an asset path"; }
  static void Remap(std::shared_ptr<T>&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
  /// A list, each entry read by its own codec; one bad entry refuses the whole list.
  static bool Read(const SceneValue& v, std::vector<T>& out, FieldContext& ctx) {
    if (!v.IsArray()) return false;
    std::vector<T> items(v.Size());
    for (size_t i = 0; i < v.Size(); ++i)
      if (!FieldCodec<T>::Read(v.At(i), items[i], ctx)) return false;
    out = std::move(items);
    return true;
  }
  static const char* Expected() { return "a list"; }
  static void Remap(std::vector<T>& items, const RemapTable& table) {
    for (auto& item : items) FieldCodec<T>::Remap(item, table);
  }
};

}  // namespace engine
