#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace engine {

/// One field a designer sets in a scene file.
struct FieldInfo {
  /// The key in the scene file.
  std::string name;
  /// What a value must look like, for error lines ("a number").
  std::string expected;
  /// Reads a value into the field of a component of the type; false when it does not fit.
  std::function<bool(Component&, const SceneValue&, FieldContext&)> read;
  /// Points a copied reference into the copy.
  std::function<void(Component&, const RemapTable&)> remap;
};

/// What the engine knows of one component type: how to make and copy it, its fields and the
/// methods that can be called by name (message broadcast, delayed calls, scene-bound events).
class TypeInfo {
 public:
  /// The name scene files use.
  const std::string& Name() const { return _name; }
  /// A new component of the type, default fields; not attached.
  std::unique_ptr<Component> Create() const { return _create(); }
  /// A copy of `original` (of this type) by copy construction; not attached.
  std::unique_ptr<Component> Clone(const Component& original) const { return _clone(original); }
  /// The field of that scene-file key, or null.
  const FieldInfo* FindField(const std::string& name) const;
  /// Every field in the order Describe gave them.
  const std::vector<FieldInfo>& Fields() const { return _fields; }
  /// A method of that name can be called (Method).
  bool HasMethod(const std::string& name) const { return _methods.count(name) > 0; }
  /// Runs the method; false when the type has none of that name.
  bool Call(Component& component, const std::string& name) const;

  template <class C, class F>
  /// Declares a scene-file field `name` stored in `member`, read by FieldCodec<F>; in Describe.
  TypeInfo& Field(const char* name, F C::*member) {
    FieldInfo f;
    f.name = name;
    f.expected = FieldCodec<F>::Expected();
    f.read = [member](Component& c, const SceneValue& v, FieldContext& ctx) {
      return FieldCodec<F>::Read(v, static_cast<C&>(c).*member, ctx);
    };
    f.remap = [member](Component& c, const RemapTable& t) { FieldCodec<F>::Remap(static_cast<C&>(c).*member, t); };
    _fields.push_back(std::move(f));
    return *this;
  }
  /// A field read as one of the given names ("Screen") and stored as its enum value.
  template <class C, class E>
  TypeInfo& EnumField(const char* name, E C::*member, std::vector<std::pair<std::string, E>> names) {
    FieldInfo f;
    f.name = name;
    f.expected = "one of";
    for (auto& [n, e] : names) f.expected += " \"" + n + "\"";
    f.read = [member, names](Component& c, const SceneValue& v, FieldContext&) {
      for (auto& [n, e] : names)
        if (v.IsString() && v.AsString() == n) {
          static_cast<C&>(c).*member = e;
          return true;
        }
      return false;
    };
    f.remap = [](Component&, const RemapTable&) {};
    _fields.push_back(std::move(f));
    return *this;
  }
  template <class C>
  /// Makes `method` callable by name (Broadcast, CallLater, events bound in scene files).
  TypeInfo& Method(const char* name, void (C::*method)()) {
    _methods[name] = [method](Component& c) { (static_cast<C&>(c).*method)(); };
    return *this;
  }

 private:
  friend class TypeRegistry;
  std::string _name;
  std::function<std::unique_ptr<Component>()> _create;
  std::function<std::unique_ptr<Component>(const Component&)> _clone;
  std::vector<FieldInfo> _fields;
  std::map<std::string, std::function<void(Component&)>> _methods;
};

/// Every component type by name. Each layer registers its types in one explicit list
/// (RegisterEngineTypes, RegisterGameTypes); each type describes itself in a static Describe.
class TypeRegistry {
 public:
  /// The one registry; types are registered at start-up, before any scene loads.
  static TypeRegistry& Get();

  template <class C>
  /// Registers C under `name` (again: replaces it) and lets `describe` list its fields and
  /// methods. The registry owns the TypeInfo for the run.
  TypeInfo& Register(const std::string& name, void (*describe)(TypeInfo&) = nullptr) {
    auto info = std::make_unique<TypeInfo>();
    info->_name = name;
    info->_create = [] { return std::make_unique<C>(); };
    info->_clone = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<C>(static_cast<const C&>(c));
    };
    if (describe) describe(*info);
    TypeInfo* raw = info.get();
    _byName[name] = std::move(info);
    _byCpp[std::type_index(typeid(C))] = raw;
    return *raw;
  }

  /// The type of that name, or null.
  const TypeInfo* Find(const std::string& name) const;
  /// The type registered for that C++ type, or null.
  const TypeInfo* FindByCpp(const std::type_info& type) const;
  /// Makes a component of a registered type, its type set; nullptr for an unknown name.
  std::unique_ptr<Component> Create(const std::string& name) const;
  /// Every registered name, sorted.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
  std::map<std::type_index, TypeInfo*> _byCpp;
};

}  // namespace engine
