#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaObject.h"

namespace engine {

/// The few JNI calls the game makes, for reaching Android services from native code. Every call
/// either returns normally with no Java exception pending, or clears the exception and throws
/// JavaError. Names and signatures are JNI's: "org/riddlebox/engine/RiddleboxActivity",
/// "Landroid/app/Activity;", "(Ljava/lang/String;)Ljava/lang/Object;". Main thread only.
class JavaBridge {
 public:
  JavaBridge() = delete;

  /// Sets the JNIEnv* of the calling thread (null to go without Java). Android builds need not
  /// call it: without one set they use the environment SDL attached to the main thread.
  static void SetEnv(void* env);
  /// The JNIEnv* the calls go through, or null when there is no Java (a desktop build).
  static void* Env();
  static bool HasEnv() { return Env() != nullptr; }

  /// A class reference by its JNI name (slashes, not dots).
  static JavaObject FindClass(const std::string& name);
  /// Reads a static object field; `signature` is the field's type ("Lpkg/Type;" or an array).
  /// A field holding null gives a null handle.
  static JavaObject GetStaticObjectField(const JavaObject& cls, const std::string& name, const std::string& signature);
  /// Calls an instance method taking one String and returning an object; `signature` must start
  /// with "(Ljava/lang/String;)". The text is passed as JNI modified UTF-8. A null result gives
  /// a null handle.
  static JavaObject CallObjectMethod(const JavaObject& obj, const std::string& name, const std::string& signature,
                                     const std::string& arg);
  /// Calls an instance method taking one long and returning nothing; `signature` must be "(J)V".
  static void CallVoidMethod(const JavaObject& obj, const std::string& name, const std::string& signature, int64_t arg);
};

}  // namespace engine
