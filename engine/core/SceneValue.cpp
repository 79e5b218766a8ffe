/*
 * Gives type-checked, read-only access to a JSON value through an untyped pointer. The accessors
 * go through J(), and a wrong type, missing key or index out of range yields an empty view or a
 * zero value instead of an exception, so lookups can be chained without checks. Describe() and
 * Unfit() walk the value with their own stacks: one writes a short text, the other looks for
 * values a field cannot hold.
 */
#include "engine/core/SceneValue.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace {
using Json = nlohmann::json;
// A view without a pointer reads as JSON null through this one shared object, so no accessor has
// to test for it.
const Json& J(const void* p) {
  static const Json null;
  return p ? *static_cast<const Json*>(p) : null;
}
}  // namespace

bool SceneValue::IsNull() const { return J(_json).is_null(); }
bool SceneValue::IsBool() const { return J(_json).is_boolean(); }
bool SceneValue::IsNumber() const { return J(_json).is_number(); }
bool SceneValue::IsString() const { return J(_json).is_string(); }
bool SceneValue::IsArray() const { return J(_json).is_array(); }
bool SceneValue::IsObject() const { return J(_json).is_object(); }
bool SceneValue::AsBool() const { return IsBool() && J(_json).get<bool>(); }
double SceneValue::AsNumber() const { return IsNumber() ? J(_json).get<double>() : 0.0; }
std::string SceneValue::AsString() const { return IsString() ? J(_json).get<std::string>() : std::string(); }
// Strings and numbers give 0 here, although nlohmann's own size() counts them as 1.
size_t SceneValue::Size() const { return IsArray() || IsObject() ? J(_json).size() : 0; }
SceneValue SceneValue::At(size_t i) const { return IsArray() && i < Size() ? SceneValue(&J(_json)[i]) : SceneValue(); }
bool SceneValue::Has(const std::string& key) const { return IsObject() && J(_json).contains(key); }
SceneValue SceneValue::Get(const std::string& key) const {
  if (!Has(key)) return SceneValue();
  return SceneValue(&J(_json).at(key));
}
std::vector<std::string> SceneValue::Keys() const {
  std::vector<std::string> keys;
  if (IsObject())
    for (auto it = J(_json).begin(); it != J(_json).end(); ++it) keys.push_back(it.key());
  return keys;
}
std::string SceneValue::Describe() const {
  // nlohmann's dump recurses once per level: a value nested 100,000 deep would overflow the
  // stack, and a long one costs its whole length for 60 characters.
  constexpr size_t Room = 60;
  std::string text;
  struct Step {
    const Json* value;
    size_t next;  // the next member or item to write
  };
  std::vector<Step> open;
  auto scalar = [&](const Json& v) {
    if (v.is_string()) {
      std::string s = v.get_ref<const std::string&>();
      // Cutting by bytes can split a UTF-8 character; the replace handler below then writes a
      // substitute where dump() would throw.
      if (s.size() > Room) s.resize(Room);
      text += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
      text += v.dump();
    }
  };
  auto enter = [&](const Json& v) {
    if (v.is_object() || v.is_array()) {
      text += v.is_object() ? '{' : '[';
      open.push_back({&v, 0});
    } else {
      scalar(v);
    }
  };
  enter(J(_json));
  while (!open.empty() && text.size() <= Room) {
    Step& top = open.back();
    const Json& v = *top.value;
    if (top.next == v.size()) {
      text += v.is_object() ? '}' : ']';
      open.pop_back();
      continue;
    }
    if (top.next > 0) text += ',';
    // The index advances before enter(), which may push to `open` and leave `top` dangling; `v`
    // stays valid because it refers to the document.
    size_t i = top.next++;
    if (v.is_array()) {
      enter(v[i]);
    } else {
      auto it = v.begin();
      std::advance(it, static_cast<std::ptrdiff_t>(i));
      scalar(Json(it.key()));
      text += ':';
      enter(it.value());
    }
  }
  // 70 characters become 57 plus the dots, so the result has at most 60; a finished text of
  // exactly 60 is kept whole.
  if (text.size() > Room || !open.empty()) text = text.substr(0, Room - 3) + "...";
  return text;
}

std::string SceneValue::Unfit(int maxDepth) const {
  // Iterative, so that the check itself cannot be driven over the edge.
  std::vector<std::pair<const Json*, int>> todo{{&J(_json), 0}};
  while (!todo.empty()) {
    // Copied, not referenced, because pop_back() destroys the entry. The last item is checked
    // first: [1e39, 1e40] reports 1e+40.
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (v->is_number_float()) {
      double d = v->get<double>();
      if (!std::isfinite(d) || !std::isfinite(static_cast<float>(d))) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", d);
        return std::string("the number ") + number + " is not finite as a float";
      }
    } else if (v->is_number()) {
      // Every integer JSON holds is finite as a float (the largest, 2^64, is far below 3.4e38).
    } else if (v->is_array() || v->is_object()) {
      // With maxDepth 1, `[1]` passes, while `[[1]]` is refused when its inner array is taken at
      // depth 1, as 1 + 1 > 1.
      if (depth + 1 > maxDepth) return "nested deeper than " + std::to_string(maxDepth) + " levels";
      for (const Json& item : *v) todo.push_back({&item, depth + 1});
    }
  }
  return "";
}

}  // namespace engine
