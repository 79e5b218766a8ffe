/*
 * Drives a headless app through injected events and keys, then checks what going to the background
 * and switching full screen leave behind. The pause test counts draws and compares game time
 * across a background and foreground pair. The window tests follow one preference key, both
 * through the shared store and by opening the prefs file again. Events are only injected, so a
 * frame has to run before their effect is checked.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/platform/Backend.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/WindowSettings.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;

void Send(test::TestApp& app, InputEvent::Type type) {
  InputEvent e;
  e.type = type;
  app.App().InjectEvent(e);
}

// In the background the store is flushed, sound pauses, no game time passes and nothing is
// drawn, however many frames the platform still runs; back in front all of it resumes, and the
// first frame's time is capped.
TEST(Pause, BackgroundFlushesPausesSoundStopsTimeAndDrawingAndTheFirstFrameBackIsCapped) {
  // Declared before the app, so the folder holding the prefs file is destroyed after it.
  test::TempFolder folder;
  engine::AppConfig config;
  config.prefsFile = folder.File("prefs.json");
  config.fixedDt = 0.5;  // a long frame, as after a long stall
  config.headlessDraw = true;
  test::TestApp app(false, config);
  int draws = 0;
  app.App().AddStep(engine::FrameStep::Draw, [&] { ++draws; });
  app.Frame();
  ASSERT_EQ(draws, 1) << "a frame in front is drawn";
  EXPECT_FALSE(engine::AudioDevice::IsPaused());
  engine::Preferences::Shared().SetInt("Unsaved", 7);
  // Compared exactly further down: a single background frame that added time would break the
  // equality.
  double before = engine::Time::GameTime();
  Send(app, InputEvent::Type::Background);
  app.Frame(10);
  EXPECT_TRUE(app.App().Paused());
  EXPECT_EQ(engine::Time::GameTime(), before);
  EXPECT_EQ(draws, 1) << "nothing is drawn in the background";
  EXPECT_TRUE(engine::AudioDevice::IsPaused()) << "sound pauses in the background";
  {
    // A second store opened on the same file sees only what reached the disk, not the 7 still held
    // in memory by the shared one.
    engine::Preferences reread;
    reread.Open(config.prefsFile);
    EXPECT_EQ(reread.Int("Unsaved", 0), 7) << "the store is flushed when the game goes to the background";
  }
  Send(app, InputEvent::Type::Foreground);
  app.Frame();
  EXPECT_FALSE(app.App().Paused());
  EXPECT_EQ(draws, 2) << "the first frame back is drawn";
  EXPECT_FALSE(engine::AudioDevice::IsPaused());
  // The frame was 0.5 s long, yet at most 1/30 s, about 0.033, may be reported; the 1e-6 allows
  // for float rounding.
  EXPECT_LE(engine::Time::FrameTime(), 1.0f / 30.0f + 1e-6f);
}

TEST(WindowSettings, FullscreenToggleIsRemembered) {
  test::TestApp app;
  app.Frame();
  EXPECT_FALSE(app.App().GetBackend().IsFullscreen());
  app.Key("f11");
  // Each default is the opposite of the value expected, so a key that was never written fails the
  // check.
  EXPECT_EQ(engine::Preferences::Shared().Int(engine::WindowSettings::FullscreenKey, 0), 1);
  InputEvent chord;
  chord.type = InputEvent::Type::KeyDown;
  chord.key = "enter";
  chord.alt = true;
  app.App().InjectEvent(chord);
  app.Frame();
  EXPECT_EQ(engine::Preferences::Shared().Int(engine::WindowSettings::FullscreenKey, 1), 0);
  // Plain Enter is not the chord.
  app.Key("enter");
  EXPECT_EQ(engine::Preferences::Shared().Int(engine::WindowSettings::FullscreenKey, 1), 0);
}

TEST(WindowSettings, SavedFullscreenIsForgottenWhileTriedAndRememberedOnceItLasts) {
  test::TempFolder folder;
  engine::AppConfig config;
  config.prefsFile = folder.File("prefs.json");
  const char* key = engine::WindowSettings::FullscreenKey;
  auto saved = [&] {
    engine::Preferences reread;
    reread.Open(config.prefsFile);
    // -1 tells a missing key from a stored 0 or 1.
    return reread.Int(key, -1);
  };
  {
    // The setting must be on disk before the app starts, since the app reads it from this file.
    engine::Preferences first;
    first.Open(config.prefsFile);
    first.SetInt(key, 1);
    ASSERT_TRUE(first.Flush());
  }
  test::TestApp app(false, config);
  app.Frame();
  EXPECT_TRUE(app.App().GetBackend().IsFullscreen());
  EXPECT_EQ(saved(), 0) << "a start that ends while entering full screen must come back in a window";
  app.Frame(40);
  EXPECT_EQ(saved(), 1) << "a full screen that lasted is remembered again";
}

}  // namespace
