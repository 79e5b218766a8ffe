#include "engine/platform/android/JavaObject.h"

#include <jni.h>

#include <utility>

namespace engine {

JavaObject::JavaObject(JavaObject&& other) noexcept
    : _env(std::exchange(other._env, nullptr)), _ref(std::exchange(other._ref, nullptr)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
  if (this != &other) {
    Reset();
    _env = std::exchange(other._env, nullptr);
    _ref = std::exchange(other._ref, nullptr);
  }
  return *this;
}

void JavaObject::Reset() {
  // DeleteLocalRef is one of the few calls allowed while an exception is pending, so this is
  // safe on every unwinding path.
  if (_ref && _env) static_cast<JNIEnv*>(_env)->DeleteLocalRef(static_cast<jobject>(_ref));
  _ref = nullptr;
  _env = nullptr;
}

}  // namespace engine
