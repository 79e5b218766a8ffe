#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A weak handle to a scene object or component. It reads as absent as soon as its target is
/// destroyed, so it is safe to keep across frames (a raw pointer is not). Reading one needs only
/// a declaration of T, so headers may hold and read Refs of types they merely declare.
template <class T>
class Ref {
 public:
  /// An absent handle.
  Ref() = default;
  /// An absent handle.
  Ref(std::nullptr_t) {}
  /// A handle to `target` (absent for null); it does not own the target.
  Ref(T* target) {
    if (!target) return;
    _token = static_cast<const Object*>(target)->Token();
    _target = target;
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  /// The same target through a base type.
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  /// The target, or null once it has been destroyed; never dangling.
  T* Get() const {
    if (!_token || !_token->target) return nullptr;
    return _target;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  /// Makes the handle absent; the target is untouched.
  void Reset() {
    _token.reset();
    _target = nullptr;
  }

  /// A handle of a derived type when the target is one, else an absent handle.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  std::shared_ptr<Object::LifeToken> _token;
  T* _target = nullptr;  // kept beside the token: converting the token's Object* needs T complete
};

}  // namespace engine
