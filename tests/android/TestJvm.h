#pragma once
#include <jni.h>

#include <string>

namespace test {

/// The one JVM of this test program (a JVM cannot be started twice in a process), started on
/// first use with the compiled stand-in classes on its class path and -Xcheck:jni on.
class TestJvm {
 public:
  /// The main thread's environment; null (with a printed reason) when the JVM cannot start.
  static JNIEnv* Env();
  /// JNI local references the calling thread holds now, counted by a JVMTI heap walk of roots.
  static int LocalRefCount();
  /// Misuse of JNI that -Xcheck:jni has reported so far (calls with an exception pending, ...).
  static int JniWarningCount();

  /// Puts a new instance of `className` (JNI name) into RiddleboxActivity.currentActivity;
  /// null clears the field.
  static void SetCurrentActivity(const char* className);
  /// org.riddlebox.test.Recorder's static fields.
  static void ResetRecorder();
  static int RecorderInt(const char* field);
  static long long RecorderLong(const char* field);
  static std::string RecorderString(const char* field);
};

}  // namespace test
