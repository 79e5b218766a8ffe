#include "engine/core/SceneValue.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
using Json = nlohmann::json;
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
  std::string text = J(_json).dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

}  // namespace engine
