/*
 * Starts one JVM inside the test process and gives the tests a view of it that does not pass
 * through the code under test. Env() starts the JVM on its first call, and the other helpers that
 * talk to Java get their environment from it. Warnings are caught in the JVM's print hook, and
 * local references are counted by a JVMTI heap walk that recognises the main thread by a tag. The
 * helpers release the local references they make, so they do not disturb the counts taken around
 * them.
 */
#include "tests/android/TestJvm.h"

#include <gtest/gtest.h>
#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace test {
namespace {

// Start puts this tag on the thread object and the heap walk compares against it. It must not be
// zero, because JVMTI reports zero for untagged objects.
constexpr jlong MainThreadTag = 0x5EED;
constexpr const char* PlayerClass = "org/riddlebox/engine/RiddleboxActivity";
constexpr const char* RecorderClass = "org/riddlebox/test/Recorder";

// Start fills these pointers once, and they then stay for the life of the process.
JavaVM* vm = nullptr;
JNIEnv* mainEnv = nullptr;
jvmtiEnv* jvmti = nullptr;
int jniWarnings = 0;

// Everything the JVM prints comes here: -Xcheck:jni reports misuse as text, so it is counted
// for the tests to fail on, and still shown.
jint JNICALL JvmPrint(FILE* stream, const char* format, va_list args) {
  char line[1024];
  va_list copy;
  // Formatting uses up a va_list, so the search works on a copy and the original is left for the
  // vfprintf below.
  va_copy(copy, args);
  std::vsnprintf(line, sizeof line, format, copy);
  va_end(copy);
  if (std::string(line).find("WARNING in native method") != std::string::npos) ++jniWarnings;
  return std::vfprintf(stream, format, args);
}

// The stand-ins do not throw where these helpers call them; a test that sees this is broken.
void Check(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return;
  // The trace is printed while the exception is still pending. It must be gone afterwards, because
  // most JNI calls are not allowed with one pending.
  env->ExceptionDescribe();
  env->ExceptionClear();
  ADD_FAILURE() << "Java exception in the test helper " << what;
}

bool Start() {
  // The option array only points into this string, so it has to live until JNI_CreateJavaVM
  // returns.
  std::string classPath = std::string("-Djava.class.path=") + RIDDLEBOX_STANDIN_CLASSPATH;
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},  // the JVM itself flags misuse of JNI
      {const_cast<char*>("-Xrs"), nullptr},         // leave SIGINT and SIGTERM to the test runner
      {const_cast<char*>("-XX:-UsePerfData"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&JvmPrint)},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = sizeof(options) / sizeof(options[0]);
  args.options = options;
  // An option the JVM does not know makes the start fail instead of being dropped silently.
  args.ignoreUnrecognized = JNI_FALSE;
  void* env = nullptr;
  if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
    std::fprintf(stderr, "TestJvm: JNI_CreateJavaVM failed\n");
    return false;
  }
  mainEnv = static_cast<JNIEnv*>(env);

  if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) {
    std::fprintf(stderr, "TestJvm: no JVMTI\n");
    return false;
  }
  jvmtiCapabilities capabilities{};
  // Tagging is an optional JVMTI capability and must be added before SetTag is called.
  capabilities.can_tag_objects = 1;
  jthread thread = nullptr;
  if (jvmti->AddCapabilities(&capabilities) != JVMTI_ERROR_NONE ||
      jvmti->GetCurrentThread(&thread) != JVMTI_ERROR_NONE ||
      jvmti->SetTag(thread, MainThreadTag) != JVMTI_ERROR_NONE) {
    std::fprintf(stderr, "TestJvm: cannot tag the main thread for counting references\n");
    return false;
  }
  // GetCurrentThread returned a local reference, which would otherwise be part of every later
  // count.
  mainEnv->DeleteLocalRef(thread);
  return true;
}

jint JNICALL CountMainThreadLocal(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong, jlong,
                                  jlong*, jlong*, jint, void* count) {
  // The walk reports roots of all kinds and of all threads; only JNI locals of the tagged thread
  // add to the count.
  if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info && info->jni_local.thread_tag == MainThreadTag)
    ++*static_cast<int*>(count);
  return 0;  // roots only: do not follow what they point to
}

jclass Recorder(JNIEnv* env) {
  // Returns a local reference that the caller has to delete.
  jclass recorder = env->FindClass(RecorderClass);
  Check(env, "FindClass Recorder");
  return recorder;
}

jfieldID RecorderField(JNIEnv* env, jclass recorder, const char* field, const char* signature) {
  // The signature must match the field's declared type exactly, otherwise the lookup raises
  // NoSuchFieldError and Check reports it.
  jfieldID id = env->GetStaticFieldID(recorder, field, signature);
  Check(env, field);
  return id;
}

}  // namespace

JNIEnv* TestJvm::Env() {
  // The static runs Start once and keeps a failure too, so later calls return null without another
  // attempt.
  static bool started = Start();
  return started ? mainEnv : nullptr;
}

int TestJvm::JniWarningCount() { return jniWarnings; }

int TestJvm::LocalRefCount() {
  // Both a missing JVM and a failed walk give -1, which no real count can be.
  if (!Env()) return -1;
  jvmtiHeapCallbacks callbacks{};
  callbacks.heap_reference_callback = &CountMainThreadLocal;
  int count = 0;
  // With no initial object the walk begins at the heap roots, where JNI local references are
  // reported.
  if (jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &count) != JVMTI_ERROR_NONE) return -1;
  return count;
}

void TestJvm::SetCurrentActivity(const char* className) {
  // Expects a running JVM; the fixtures make sure of that in SetUp before they call this.
  JNIEnv* env = Env();
  jclass player = env->FindClass(PlayerClass);
  Check(env, "FindClass");
  jfieldID field = env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;");
  Check(env, "GetStaticFieldID currentActivity");
  // Stays null when no class is named, and storing it then clears the field.
  jobject activity = nullptr;
  if (className) {
    jclass cls = env->FindClass(className);
    Check(env, className);
    jmethodID make = env->GetMethodID(cls, "<init>", "()V");
    Check(env, "GetMethodID <init>");
    activity = env->NewObject(cls, make);
    Check(env, "NewObject");
    env->DeleteLocalRef(cls);
  }
  env->SetStaticObjectField(player, field, activity);
  Check(env, "SetStaticObjectField");
  // The static field keeps the activity alive, so the local reference can go.
  env->DeleteLocalRef(activity);
  env->DeleteLocalRef(player);
}

void TestJvm::ResetRecorder() {
  JNIEnv* env = Env();
  jclass recorder = env->FindClass(RecorderClass);
  Check(env, "FindClass Recorder");
  jmethodID reset = env->GetStaticMethodID(recorder, "reset", "()V");
  Check(env, "GetStaticMethodID reset");
  env->CallStaticVoidMethod(recorder, reset);
  Check(env, "Recorder.reset");
  env->DeleteLocalRef(recorder);
}

int TestJvm::RecorderInt(const char* field) {
  JNIEnv* env = Env();
  jclass recorder = Recorder(env);
  int value = env->GetStaticIntField(recorder, RecorderField(env, recorder, field, "I"));
  env->DeleteLocalRef(recorder);
  return value;
}

long long TestJvm::RecorderLong(const char* field) {
  JNIEnv* env = Env();
  jclass recorder = Recorder(env);
  long long value = env->GetStaticLongField(recorder, RecorderField(env, recorder, field, "J"));
  env->DeleteLocalRef(recorder);
  return value;
}

std::string TestJvm::RecorderString(const char* field) {
  JNIEnv* env = Env();
  jclass recorder = Recorder(env);
  auto text = static_cast<jstring>(
      env->GetStaticObjectField(recorder, RecorderField(env, recorder, field, "Ljava/lang/String;")));
  // A null Java string and an empty one both come back as an empty string.
  std::string value;
  if (text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // Copied before the release, after which chars is no longer valid.
    value = chars;
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(recorder);
  return value;
}

}  // namespace test
