/*
 * Implements the parts of a component that need its owner, its registered type or the lifecycle,
 * which decides whether it is live.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // An unattached component only stores the flag, as there is no object whose state could make it
  // live.
  if (_owner) Lifecycle::Get().Refresh(this);
}

bool Component::IsEnabledInTree() const { return _live; }

std::string Component::TypeName() const {
  if (_type) return _type->Name();
  return typeid(*this).name();
}

bool Component::CallMethod(const std::string& name) {
  if (!_type) return false;
  return _type->Call(*this, name);
}

}  // namespace engine
