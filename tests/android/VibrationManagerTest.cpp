/*
 * Checks what LightVibrate does for each kind of activity Java can offer, with the setting on and
 * off, and without any Java environment. Every test looks at the result from several sides: the
 * recorder's fields in Java, the trace text in memory and the captured log lines. The bridge, the
 * log, the trace sink and the recorder outlive a test, so the fixture sets them up and puts them
 * back. Within the table and loop tests the recorder is reset again for each row, because its
 * counters add up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/android/JavaBridge.h"
#include "engine/prefs/Preferences.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/VibrationManager.h"
#include "tests/android/TestJvm.h"

namespace {

// JNI class names, with slashes, as FindClass expects them.
constexpr const char* VibratorActivity = "org/riddlebox/test/VibratorActivity";
constexpr const char* NoVibratorActivity = "org/riddlebox/test/NoVibratorActivity";
constexpr const char* ThrowingActivity = "org/riddlebox/test/ThrowingActivity";
constexpr const char* BrokenVibratorActivity = "org/riddlebox/test/BrokenVibratorActivity";
constexpr const char* WrongServiceActivity = "org/riddlebox/test/WrongServiceActivity";

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  // The search resumes one character after the last hit, so overlapping matches count too: "aa"
  // occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class VibrationManager : public ::testing::Test {
 protected:
  void SetUp() override {
    env = test::TestJvm::Env();
    ASSERT_NE(env, nullptr);
    jniWarningsAtStart = test::TestJvm::JniWarningCount();
    engine::JavaBridge::SetEnv(env);
    engine::Preferences::Shared().OpenInMemory();
    engine::Log::SetQuiet(true);
    // The sink writes into a member of the fixture, so TearDown must detach it before that string
    // is destroyed.
    engine::Trace::SetMemorySink(&trace);
    test::TestJvm::ResetRecorder();
  }
  void TearDown() override {
    EXPECT_EQ(test::TestJvm::JniWarningCount(), jniWarningsAtStart) << "-Xcheck:jni reported a misuse of JNI";
    engine::Trace::SetMemorySink(nullptr);
    engine::Log::SetQuiet(false);
    // Skipped when SetUp found no JVM, because the call needs its environment.
    if (env) test::TestJvm::SetCurrentActivity(nullptr);
    engine::JavaBridge::SetEnv(nullptr);
  }

  JNIEnv* env = nullptr;
  int jniWarningsAtStart = 0;
  std::string trace;
};

TEST_F(VibrationManager, LightVibrateFollowsTheActivityAndTheSetting) {
  struct Case {
    const char* name;
    const char* activity;  // null: no running activity
    bool shakeOn;
    // How often getSystemService must have been called. It is 0 when the setting is off, so Java
    // must not be asked at all in that case.
    int lookups;
    int vibrations;
    // Text that the single expected warning has to contain. Some rows give only the common prefix
    // and leave the rest of the message open.
    const char* warning;  // null: no log line at all
  };
  const Case cases[] = {
      {"a vibrator", VibratorActivity, true, 1, 1, nullptr},
      {"no vibrator service", NoVibratorActivity, true, 1, 0, nullptr},
      {"getSystemService throws", ThrowingActivity, true, 1, 0,
       "Vibration failed: vibrator needs the VIBRATE permission"},
      {"vibrate throws", BrokenVibratorActivity, true, 1, 0, "Vibration failed: vibrator is busy"},
      {"service without vibrate", WrongServiceActivity, true, 1, 0, "Vibration failed: "},
      {"no running activity", nullptr, true, 0, 0, "Vibration failed: "},
      {"vibration off", VibratorActivity, false, 0, 0, nullptr},
      {"vibration off, throwing activity", ThrowingActivity, false, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::SaveManager::SetShakeEnabled(c.shakeOn);
    // Without this the second row would still see the one vibration of the first and fail its
    // expected 0.
    test::TestJvm::ResetRecorder();
    test::TestJvm::SetCurrentActivity(c.activity);
    trace.clear();
    // A new capture for each row, so the line counts below belong to this row's call alone.
    engine::Log::Capture cap;

    // Failures on the Java side must end as a warning and not reach the game as an exception.
    EXPECT_NO_THROW(game::VibrationManager::LightVibrate());

    EXPECT_EQ(game::VibrationManager::IsShakeEnabled(), c.shakeOn);
    EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    EXPECT_EQ(test::TestJvm::RecorderInt("serviceLookups"), c.lookups);
    // The name is compared only where a lookup was expected; otherwise the recorder holds just its
    // reset state.
    if (c.lookups > 0) {
      EXPECT_EQ(test::TestJvm::RecorderString("lastServiceName"), "vibrator");
    }
    EXPECT_EQ(test::TestJvm::RecorderInt("vibrations"), c.vibrations);
    if (c.vibrations > 0) {
      EXPECT_EQ(test::TestJvm::RecorderLong("lastMilliseconds"), 30);
    }
    // The event has to match vibrations that really happened: when vibrate throws, the trace must
    // stay without one.
    EXPECT_EQ(CountOf(trace, "\"event\":\"vibrate\""), c.vibrations);
    if (c.vibrations > 0) {
      EXPECT_EQ(CountOf(trace, "\"ms\":30"), 1);
    }
    if (c.warning) {
      // Fatal, because the lines below read the first entry.
      ASSERT_EQ(cap.Lines().size(), 1u);
      EXPECT_TRUE(cap.Has(engine::LogLevel::Warning, c.warning)) << cap.Lines()[0].text;
      // rfind with position 0 matches only at the start, so the prefix has to open the line.
      EXPECT_EQ(cap.Lines()[0].text.rfind("Vibration failed: ", 0), 0u);
    } else {
      // The text after << is evaluated only if the expectation fails, and then there is a first
      // line to print.
      EXPECT_TRUE(cap.Lines().empty()) << cap.Lines()[0].text;
    }
  }
}

TEST_F(VibrationManager, ReleasesEveryReferenceOnEveryPath) {
  const char* activities[] = {VibratorActivity,       NoVibratorActivity,   ThrowingActivity,
                              BrokenVibratorActivity, WrongServiceActivity, nullptr};
  engine::Log::Capture cap;  // keeps the warnings of 1000 failing calls in memory, not on screen
  for (const char* activity : activities) {
    SCOPED_TRACE(activity ? activity : "no activity");
    test::TestJvm::ResetRecorder();
    test::TestJvm::SetCurrentActivity(activity);
    // Taken after the activity is in place, so only references left behind by LightVibrate can
    // move the count.
    const int before = test::TestJvm::LocalRefCount();
    ASSERT_GE(before, 0);
    // One leaked reference per call would show up as before + 1000.
    for (int i = 0; i < 1000; ++i) game::VibrationManager::LightVibrate();
    EXPECT_EQ(test::TestJvm::LocalRefCount(), before);
    if (activity) {
      EXPECT_EQ(test::TestJvm::RecorderInt("serviceLookups"), 1000);
    }
    // Comparing pointers is enough here, since the array holds the very pointer of that constant.
    if (activity == VibratorActivity) {
      EXPECT_EQ(test::TestJvm::RecorderInt("vibrations"), 1000);
    }
  }
}

TEST_F(VibrationManager, WithoutJavaRumblesAControllerAndStillTraces) {
  test::TestJvm::SetCurrentActivity(VibratorActivity);
  // Only the bridge loses its environment. The activity stays set, so a stray call into Java could
  // still be recorded.
  engine::JavaBridge::SetEnv(nullptr);
  engine::Log::Capture cap;

  game::VibrationManager::LightVibrate();
  EXPECT_EQ(CountOf(trace, "\"event\":\"vibrate\""), 1);
  EXPECT_EQ(CountOf(trace, "\"ms\":30"), 1);

  game::SaveManager::SetShakeEnabled(false);
  game::VibrationManager::LightVibrate();
  // The trace is not cleared in between, so the count staying at 1 shows that the second call
  // added nothing.
  EXPECT_EQ(CountOf(trace, "\"event\":\"vibrate\""), 1);

  // TestJvm reads the recorder with its own environment, so this works although the bridge has
  // none.
  EXPECT_EQ(test::TestJvm::RecorderInt("serviceLookups"), 0) << "Java was reached without an environment";
  EXPECT_EQ(cap.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error), 0);
}

}  // namespace
