#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/android/JavaBridge.h"
#include "tests/android/TestJvm.h"

namespace {

using Bridge = engine::JavaBridge;
using engine::JavaError;
using engine::JavaObject;

constexpr const char* PlayerClass = "org/riddlebox/engine/RiddleboxActivity";
constexpr const char* ActivityType = "Landroid/app/Activity;";
constexpr const char* LookupSignature = "(Ljava/lang/String;)Ljava/lang/Object;";

class JavaBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    env = test::TestJvm::Env();
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_NE(env, nullptr);
    jniWarningsAtStart = test::TestJvm::JniWarningCount();
    Bridge::SetEnv(env);
    test::TestJvm::ResetRecorder();
  }
  void TearDown() override {
    // The warning counter runs for the whole process and is never reset, so a test answers only
    // for the difference since its own SetUp.
    EXPECT_EQ(test::TestJvm::JniWarningCount(), jniWarningsAtStart) << "-Xcheck:jni reported a misuse of JNI";
    // Without a JVM there is no environment to set the field with, so this step is left out after
    // a failed SetUp.
    if (env) test::TestJvm::SetCurrentActivity(nullptr);
    Bridge::SetEnv(nullptr);
  }

 public:
  /// The stand-in activity of `className`, as the game reads it.
  JavaObject Activity(const char* className) {
    // The field is written through TestJvm and read back through the bridge, so every caller also
    // exercises the static field lookup.
    test::TestJvm::SetCurrentActivity(className);
    return Bridge::GetStaticObjectField(Bridge::FindClass(PlayerClass), "currentActivity", ActivityType);
  }

 protected:
  JNIEnv* env = nullptr;
  int jniWarningsAtStart = 0;
};

TEST_F(JavaBridge, CallsReachJavaWithTheirArguments) {
  JavaObject activity = Activity("org/riddlebox/test/VibratorActivity");
  ASSERT_FALSE(activity.IsNull());

  JavaObject vibrator = Bridge::CallObjectMethod(activity, "getSystemService", LookupSignature, "vibrator");
  ASSERT_FALSE(vibrator.IsNull());
  EXPECT_EQ(test::TestJvm::RecorderString("lastServiceName"), "vibrator");
  EXPECT_TRUE(Bridge::CallObjectMethod(activity, "getSystemService", LookupSignature, "camera").IsNull());

  const int64_t wide = 0x123456789ALL;  // does not fit 32 bits
  // An argument cut to 32 bits would arrive as 0x3456789A, and the comparison with the recorded
  // long would fail.
  Bridge::CallVoidMethod(vibrator, "vibrate", "(J)V", wide);
  EXPECT_EQ(test::TestJvm::RecorderInt("vibrations"), 1);
  EXPECT_EQ(test::TestJvm::RecorderLong("lastMilliseconds"), wide);
}

TEST_F(JavaBridge, FailuresThrowJavaErrorAndLeaveNothingPending) {
  struct Case {
    const char* name;
    // The lambdas reach the fixture through a JavaBridge reference. Protected access through the
    // base type does not compile in the derived test class, so Activity has to be public.
    std::function<void(JavaBridge&)> call;
    std::string message;  // part of what()
    // Empty when the bridge itself refuses the call and no Java exception is behind the error, as
    // with a null object.
    std::string exceptionClass;
  };
  const Case cases[] = {
      {"missing class", [](JavaBridge&) { Bridge::FindClass("org/riddlebox/test/Missing"); },
       "org/riddlebox/test/Missing", "java.lang.NoClassDefFoundError"},
      {"missing field",
       [](JavaBridge&) { Bridge::GetStaticObjectField(Bridge::FindClass(PlayerClass), "lastActivity", ActivityType); },
       "lastActivity", "java.lang.NoSuchFieldError"},
      {"field of another type",
       [](JavaBridge&) {
         Bridge::GetStaticObjectField(Bridge::FindClass(PlayerClass), "currentActivity", "Ljava/lang/String;");
       },
       "currentActivity", "java.lang.NoSuchFieldError"},
      {"missing method",
       [](JavaBridge& t) {
         Bridge::CallObjectMethod(t.Activity("org/riddlebox/test/VibratorActivity"), "getService", LookupSignature,
                                  "vibrator");
       },
       "getService", "java.lang.NoSuchMethodError"},
      {"exception with a message",
       [](JavaBridge& t) {
         Bridge::CallObjectMethod(t.Activity("org/riddlebox/test/ThrowingActivity"), "getSystemService",
                                  LookupSignature, "vibrator");
       },
       "vibrator needs the VIBRATE permission", "java.lang.SecurityException"},
      {"exception without a message",
       [](JavaBridge& t) {
         // With no message to pass on, what() has to contain the exception's class name instead.
         Bridge::CallObjectMethod(t.Activity("org/riddlebox/test/ThrowingActivity"), "getSystemService",
                                  LookupSignature, "camera");
       },
       "java.lang.UnsupportedOperationException", "java.lang.UnsupportedOperationException"},
      {"void method throws",
       [](JavaBridge& t) {
         JavaObject vibrator = Bridge::CallObjectMethod(t.Activity("org/riddlebox/test/BrokenVibratorActivity"),
                                                        "getSystemService", LookupSignature, "vibrator");
         Bridge::CallVoidMethod(vibrator, "vibrate", "(J)V", 30);
       },
       "vibrator is busy", "java.lang.IllegalStateException"},
      {"null object", [](JavaBridge&) { Bridge::CallVoidMethod(JavaObject(), "vibrate", "(J)V", 30); },
       "the object is null", ""},
      {"signature the call cannot pass",
       [](JavaBridge& t) {
         Bridge::CallObjectMethod(t.Activity("org/riddlebox/test/VibratorActivity"), "getSystemService", "(J)V",
                                  "vibrator");
       },
       "does not take one String", ""},
      {"no environment",
       [](JavaBridge&) {
         // The environment stays null after this case; the loop puts it back.
         Bridge::SetEnv(nullptr);
         Bridge::FindClass(PlayerClass);
       },
       "no Java environment", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bridge::SetEnv(env);
    try {
      c.call(*this);
      // Reached only when the call returned normally. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "no JavaError";
    } catch (const JavaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(e.ExceptionClass(), c.exceptionClass);
    }
    // Asks the fixture's own env, which stays valid even when the case has taken the bridge's
    // away.
    EXPECT_FALSE(env->ExceptionCheck());
    // Needed after the "no environment" case, since the lookup on the next line would otherwise
    // throw out of the loop.
    Bridge::SetEnv(env);
    EXPECT_FALSE(Bridge::FindClass(PlayerClass).IsNull()) << "the bridge is unusable after the failure";
  }
}

TEST_F(JavaBridge, ObjectsDeleteTheirReferenceExactlyOnce) {
  const int before = test::TestJvm::LocalRefCount();
  // LocalRefCount gives -1 on failure, and two failed counts would compare as equal.
  ASSERT_GE(before, 0);
  {
    JavaObject a = Bridge::FindClass(PlayerClass);
    EXPECT_EQ(test::TestJvm::LocalRefCount(), before + 1);
    // A move hands the reference over without making a second one, so the count stays at before +
    // 1 and the source becomes null.
    JavaObject b = std::move(a);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(test::TestJvm::LocalRefCount(), before + 1);
    // The right side is evaluated first, so two references exist for a moment before the
    // assignment drops the old one.
    b = Bridge::FindClass("android/app/Activity");  // the old reference goes now
    EXPECT_EQ(test::TestJvm::LocalRefCount(), before + 1);
    JavaObject c = Bridge::FindClass(PlayerClass);
    EXPECT_EQ(test::TestJvm::LocalRefCount(), before + 2);
    // Reset releases c's reference early. When the block ends only b's may still go: a second
    // delete for a or c would be one too many.
    c.Reset();
    EXPECT_EQ(test::TestJvm::LocalRefCount(), before + 1);
  }
  EXPECT_EQ(test::TestJvm::LocalRefCount(), before);
}

}  // namespace
