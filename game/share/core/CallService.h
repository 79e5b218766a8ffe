#pragma once
#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace game {

/// Calls `method` on the service behind `instance` (a service's `Instance`) with `args` when one
/// is running, and tells whether one was; the method's own result is dropped. The arguments are
/// evaluated either way.
template <class T, class Method, class... Args>
bool CallService(const engine::Ref<T>& instance, Method method, Args&&... args) {
  T* service = instance.Get();
  if (service) std::invoke(method, service, std::forward<Args>(args)...);
  return service != nullptr;
}

}  // namespace game
