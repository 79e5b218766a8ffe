#pragma once

namespace engine {

/// Owns one JNI local reference and deletes it when it goes out of scope. Handles are opaque
/// (jobject as void*) so that callers need no JNI header. A null handle owns nothing; a Java
/// method or field that gives null yields one. Main thread only, like the bridge.
class JavaObject {
 public:
  JavaObject() = default;
  /// Adopts `localRef`, a local reference made through `env` (a JNIEnv*); null is allowed.
  JavaObject(void* env, void* localRef) : _env(env), _ref(localRef) {}
  ~JavaObject() { Reset(); }

  JavaObject(const JavaObject&) = delete;
  JavaObject& operator=(const JavaObject&) = delete;
  JavaObject(JavaObject&& other) noexcept;
  JavaObject& operator=(JavaObject&& other) noexcept;

  /// The jobject, still owned by this handle.
  void* Get() const { return _ref; }
  bool IsNull() const { return _ref == nullptr; }
  explicit operator bool() const { return _ref != nullptr; }
  /// Deletes the reference now; the handle becomes null.
  void Reset();

 private:
  void* _env = nullptr;
  void* _ref = nullptr;
};

}  // namespace engine
