/*
 * Looks up component types by name or C++ type, creates components and calls their methods by
 * name. Lookups that find nothing return nullptr or false. RemapTable::Map() finds the mapped
 * counterpart of a component.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/SceneObject.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

const FieldInfo* TypeInfo::FindField(const std::string& name) const {
  for (auto& f : _fields)
    if (f.name == name) return &f;
  return nullptr;
}

bool TypeInfo::Call(Component& component, const std::string& name) const {
  auto it = _methods.find(name);
  if (it == _methods.end()) return false;
  it->second(component);
  return true;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByCpp(const std::type_info& type) const {
  // Matches the exact class only; a derived class does not find its base's entry.
  auto it = _byCpp.find(std::type_index(type));
  return it == _byCpp.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) const {
  const TypeInfo* info = Find(name);
  if (!info) return nullptr;
  auto c = info->Create();
  // The registered creator only constructs the object, so its type is set here.
  c->_type = info;
  return c;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, info] : _byName) names.push_back(name);
  return names;
}

Component* RemapTable::Map(const Component* c) const {
  if (auto it = components.find(c); it != components.end()) return it->second;
  // A filled table is final, so a miss means no counterpart. Only an empty one falls back to the
  // same index in the mapped owner.
  if (!components.empty()) return nullptr;
  SceneObject* owner = c->Owner();
  SceneObject* mapped = Map(owner);
  if (!mapped) return nullptr;
  for (int i = 0; i < owner->ComponentCount() && i < mapped->ComponentCount(); ++i)
    if (owner->ComponentAt(i) == c) return mapped->ComponentAt(i);
  return nullptr;
}

}  // namespace engine
