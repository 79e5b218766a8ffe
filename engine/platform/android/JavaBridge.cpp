#include "engine/platform/android/JavaBridge.h"

#include <jni.h>

#ifdef __ANDROID__
#include <SDL.h>
#endif

namespace engine {
namespace {

void* currentEnv = nullptr;

#ifdef __ANDROID__
// ---- Android: where the environment comes from ----------------------------------------------
// SDL runs the game on a Java thread it created (SDLActivity's "SDLThread"), so FindClass there
// sees the application's class loader and finds the player class.
void* PlatformEnv() { return SDL_AndroidGetJNIEnv(); }
#else
void* PlatformEnv() { return nullptr; }
#endif

JNIEnv* RequireEnv(const char* call) {
  auto* env = static_cast<JNIEnv*>(JavaBridge::Env());
  if (!env) throw JavaError(std::string(call) + ": no Java environment");
  return env;
}

// The text of a Java string; empty for null. Clears anything thrown on the way.
std::string ToStdString(JNIEnv* env, jstring text) {
  if (!text) return "";
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) {
    env->ExceptionClear();
    return "";
  }
  std::string result(chars);
  env->ReleaseStringUTFChars(text, chars);
  return result;
}

// A class of the Java runtime itself; null (and nothing pending) if even that fails.
JavaObject FindSystemClass(JNIEnv* env, const char* name) {
  JavaObject cls(env, env->FindClass(name));
  env->ExceptionClear();
  return cls;
}

// Calls a no-argument String method of `obj`; empty when that fails.
std::string CallStringGetter(JNIEnv* env, jobject obj, jclass cls, const char* name) {
  jmethodID method = env->GetMethodID(cls, name, "()Ljava/lang/String;");
  if (!method) {
    env->ExceptionClear();
    return "";
  }
  JavaObject text(env, env->CallObjectMethod(obj, method));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "";
  }
  return ToStdString(env, static_cast<jstring>(text.Get()));
}

// Turns the pending Java exception, if any, into a JavaError. The exception is cleared first:
// reading its message is itself a Java call.
void ThrowIfPending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  JavaObject thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();

  std::string message, className;
  JavaObject throwableClass = FindSystemClass(env, "java/lang/Throwable");
  JavaObject classClass = FindSystemClass(env, "java/lang/Class");
  if (throwableClass && classClass && thrown) {
    auto thr = static_cast<jthrowable>(thrown.Get());
    message = CallStringGetter(env, thr, static_cast<jclass>(throwableClass.Get()), "getMessage");
    JavaObject actualClass(env, env->GetObjectClass(thr));
    className = CallStringGetter(env, static_cast<jobject>(actualClass.Get()), static_cast<jclass>(classClass.Get()),
                                 "getName");
  }
  if (message.empty()) message = className.empty() ? "unknown Java exception" : className;
  throw JavaError(message, className);
}

jobject RequireObject(const JavaObject& obj, const char* call, const std::string& name) {
  if (obj.IsNull()) throw JavaError(std::string(call) + " " + name + ": the object is null");
  return static_cast<jobject>(obj.Get());
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsObjectType(const std::string& signature, size_t at) {
  return at < signature.size() && (signature[at] == 'L' || signature[at] == '[');
}

// The method of `obj`'s own class, so overrides in subclasses are the ones called.
jmethodID FindMethod(JNIEnv* env, jobject obj, const std::string& name, const std::string& signature) {
  JavaObject cls(env, env->GetObjectClass(obj));
  jmethodID method = env->GetMethodID(static_cast<jclass>(cls.Get()), name.c_str(), signature.c_str());
  ThrowIfPending(env);
  return method;
}

}  // namespace

void JavaBridge::SetEnv(void* env) { currentEnv = env; }

void* JavaBridge::Env() { return currentEnv ? currentEnv : PlatformEnv(); }

JavaObject JavaBridge::FindClass(const std::string& name) {
  JNIEnv* env = RequireEnv("FindClass");
  JavaObject cls(env, env->FindClass(name.c_str()));
  ThrowIfPending(env);
  return cls;
}

JavaObject JavaBridge::GetStaticObjectField(const JavaObject& cls, const std::string& name,
                                            const std::string& signature) {
  JNIEnv* env = RequireEnv("GetStaticObjectField");
  auto clazz = static_cast<jclass>(RequireObject(cls, "GetStaticObjectField", name));
  if (!IsObjectType(signature, 0))
    throw JavaError("GetStaticObjectField " + name + ": " + signature + " is not an object type");
  jfieldID field = env->GetStaticFieldID(clazz, name.c_str(), signature.c_str());
  ThrowIfPending(env);
  JavaObject value(env, env->GetStaticObjectField(clazz, field));
  ThrowIfPending(env);
  return value;
}

JavaObject JavaBridge::CallObjectMethod(const JavaObject& obj, const std::string& name, const std::string& signature,
                                        const std::string& arg) {
  constexpr const char* Parameters = "(Ljava/lang/String;)";
  JNIEnv* env = RequireEnv("CallObjectMethod");
  jobject target = RequireObject(obj, "CallObjectMethod", name);
  // JNI trusts the signature to match the arguments passed; a mismatch would corrupt the call.
  if (!StartsWith(signature, Parameters) || !IsObjectType(signature, std::char_traits<char>::length(Parameters)))
    throw JavaError("CallObjectMethod " + name + ": " + signature + " does not take one String and return an object");
  jmethodID method = FindMethod(env, target, name, signature);
  JavaObject text(env, env->NewStringUTF(arg.c_str()));
  ThrowIfPending(env);
  JavaObject result(env, env->CallObjectMethod(target, method, text.Get()));
  ThrowIfPending(env);
  return result;
}

void JavaBridge::CallVoidMethod(const JavaObject& obj, const std::string& name, const std::string& signature,
                                int64_t arg) {
  JNIEnv* env = RequireEnv("CallVoidMethod");
  jobject target = RequireObject(obj, "CallVoidMethod", name);
  if (signature != "(J)V")
    throw JavaError("CallVoidMethod " + name + ": " + signature + " does not take one long and return nothing");
  jmethodID method = FindMethod(env, target, name, signature);
  env->CallVoidMethod(target, method, static_cast<jlong>(arg));
  ThrowIfPending(env);
}

}  // namespace engine
