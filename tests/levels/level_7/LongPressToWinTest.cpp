/*
 * Checks level 7's hold button: the bar fills while it is held, drains at the same rate when let
 * go, and wins when full. The fixture finds the puzzle, the slider and the button's centre, and
 * sends mouse or touch events there. Its helpers run no frame themselves, so each test steps the
 * app and compares the bar with a count of frames; a full bar takes 300 frames at 60 a second. The
 * loop sound's starts and stops, read from a trace, show when a hold begins and ends.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "game/levels/level_7/LongPressToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::PointerEventType;
using engine::SceneObject;
using game::LongPressToWin;
using leveltest::Shown;

struct Level : leveltest::LevelApp {
  using LevelApp::LevelApp;
  LongPressToWin* puzzle = nullptr;
  engine::UISlider* slider = nullptr;
  // Valid only after Open has returned true.
  float bx = 0, by = 0;  // the button's centre

  // The slider is looked up before its component is asked for, so a missing one makes Open fail
  // instead of crash. The button's centre is read last, and only if the rest was found.
  bool Open() {
    puzzle = leveltest::OpenLevel<LongPressToWin>(*app, 7);
    slider = app->Find("Canvas/Slider") ? app->Find("Canvas/Slider")->Get<engine::UISlider>() : nullptr;
    return puzzle && slider && app->ScreenCentre("Canvas/HoldButton", bx, by);
  }
  void Press(bool mouse = false) {
    if (mouse) {
      // A mouse is first brought over the button, then pressed; a touch begins where it lands.
      app->Mouse(InputEvent::Type::MouseMove, bx, by);
      app->Mouse(InputEvent::Type::MouseDown, bx, by);
    } else {
      app->Touch(InputEvent::Type::TouchDown, bx, by);
    }
  }
  void MoveTo(float x, float y, bool mouse = false) {
    if (mouse)
      app->Mouse(InputEvent::Type::MouseMove, x, y);
    else
      app->Touch(InputEvent::Type::TouchMove, x, y);
  }
  // Lets go at the button's centre wherever the pointer was last moved, so a test that slid away
  // should move back first if that matters.
  void Release(bool mouse = false) {
    if (mouse)
      app->Mouse(InputEvent::Type::MouseUp, bx, by);
    else
      app->Touch(InputEvent::Type::TouchUp, bx, by);
  }
};

TEST(LongPressToWin, HoldingFromEmptyWinsInTheFrameTheFrameTimesReachFiveSeconds) {
  struct Case {
    double dt;
    int winFrame;  // counting the press frame as the first
    bool sound;
  };
  // The win frame is the first whose summed frame times reach five seconds. At 0.07 s, 71 frames
  // make 4.97 and 72 make 5.04; at 0.09 s, 55 make 4.95 and 56 make 5.04.
  const Case cases[] = {{1.0 / 60, 300, true}, {1.0 / 30, 150, true}, {0.1, 50, true},
                        {0.07, 72, true},      {0.09, 56, true},      {1.0 / 60, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame time " << c.dt << (c.sound ? "" : ", sound off"));
    Level level(c.dt);
    ASSERT_TRUE(level.Open());
    game::SaveManager::SetSoundEnabled(c.sound);
    EXPECT_EQ(level.slider->Value(), 0);
    leveltest::TraceLog trace;
    level.Press();
    level.app->Frame();
    int64_t pressFrame = engine::Time::FrameCount();
    // The loop starts with the press, in the frame of the first step.
    auto starts = trace.Events("loop_start");
    // With sound off the loop must not start at all, not merely be silent.
    ASSERT_EQ(starts.size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(starts[0]["frame"], pressFrame);
      EXPECT_EQ(starts[0]["clip"], "Assets/Audio/press_loop.wav");
    }
    // Starts at 1 because the press frame has already run and filled its share: after frame n the
    // bar stands at n frame times out of five seconds.
    for (int frame = 1; frame < c.winFrame; ++frame) {
      ASSERT_FALSE(level.puzzle->IsWon()) << "frame " << frame;
      ASSERT_NEAR(level.slider->Value(), frame * c.dt / LongPressToWin::FillDuration, 1e-4) << "frame " << frame;
      level.app->Frame();
    }
    EXPECT_TRUE(level.puzzle->IsWon());
    // Exactly 1 even when the time overshoots: 72 frames of 0.07 s would give 1.008, so the value
    // is capped.
    EXPECT_EQ(level.slider->Value(), 1);
    EXPECT_TRUE(Shown(*level.app, "LevelUI/UI_FrameAni"));
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 7);
    EXPECT_EQ(trace.Count("loop_stop"), c.sound ? 1 : 0);  // the win silences it
    if (!c.sound) {
      EXPECT_EQ(trace.Count("sound"), 0);
    }
    // Won, the bar stays full after the release.
    level.Release();
    // Unwon, ten frames let go would drain 10/300 from the bar.
    level.app->Frame(10);
    EXPECT_EQ(level.slider->Value(), 1);
  }
}

// Filling and draining go at one rate: 180 frames give 0.6, and 60 let go bring it back to 0.4.
// The missing 0.6 takes 180 frames again, so the win must come in the 180th and not in the 179th.
TEST(LongPressToWin, ThreeSecondsHeldAndOneLetGoNeedThreeMoreToWin) {
  Level level;
  ASSERT_TRUE(level.Open());
  level.Press();
  level.app->Frame(180);
  EXPECT_NEAR(level.slider->Value(), 0.6f, 1e-4f);
  level.Release();
  level.app->Frame(60);
  EXPECT_NEAR(level.slider->Value(), 0.4f, 1e-4f);
  level.Press();
  level.app->Frame(179);
  EXPECT_FALSE(level.puzzle->IsWon());
  level.app->Frame();
  EXPECT_TRUE(level.puzzle->IsWon());
}

// The bar is followed as a frame count out of 300: 66 held, then 30 drained leave 36, and 30 more
// leave 6 although the pointer is back on the button by then.
TEST(LongPressToWin, SlidingOffTheButtonLetsGoAndSlidingBackDoesNotResume) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "touch");
    Level level;
    ASSERT_TRUE(level.Open());
    leveltest::TraceLog trace;
    level.Press(mouse);
    level.app->Frame(60);
    EXPECT_NEAR(level.slider->Value(), 0.2f, 1e-4f);
    EXPECT_EQ(trace.Count("loop_start", "press_loop.wav"), 1);
    level.MoveTo(level.bx + 60, level.by, mouse);  // still on the button (220 wide)
    level.app->Frame(6);
    EXPECT_TRUE(level.puzzle->IsPressing());
    // The button reaches 110 to each side of its centre, so 60 was inside and 200 is outside.
    level.MoveTo(level.bx + 200, level.by, mouse);  // off it
    level.app->Frame();
    EXPECT_FALSE(level.puzzle->IsPressing());
    EXPECT_EQ(trace.Count("loop_stop", "press_loop.wav"), 1);
    // The frame that saw the pointer leave already drained one step, so 29 more make 30.
    level.app->Frame(29);
    EXPECT_NEAR(level.slider->Value(), (66 - 30) / 300.0f, 1e-4f);
    level.MoveTo(level.bx, level.by, mouse);  // back on it, still held
    level.app->Frame(30);
    EXPECT_FALSE(level.puzzle->IsPressing());
    EXPECT_NEAR(level.slider->Value(), (66 - 60) / 300.0f, 1e-4f);
    EXPECT_EQ(trace.Count("loop_start"), 1);
    level.Release(mouse);
    level.app->Frame(10);
    // Six steps were left and ten frames ran: the bar stops at 0 and does not go below.
    EXPECT_EQ(level.slider->Value(), 0);
    // Only a new press fills again.
    level.Press(mouse);
    level.app->Frame(30);
    EXPECT_TRUE(level.puzzle->IsPressing());
    EXPECT_NEAR(level.slider->Value(), 0.1f, 1e-4f);
    EXPECT_EQ(trace.Count("loop_start"), 2);
    level.Release(mouse);
    level.app->Frame();
    EXPECT_EQ(trace.Count("loop_stop"), 2);
    // Disabled while held, it falls silent.
    level.Press(mouse);
    level.app->Frame();
    EXPECT_EQ(trace.Count("loop_start"), 3);
    // No frame runs before the check, so disabling must stop the loop at once. Otherwise it would
    // play on with nobody left to end it.
    level.puzzle->SetEnabled(false);
    EXPECT_EQ(trace.Count("loop_stop"), 3);
    level.Release(mouse);
    level.app->Frame();
  }
}

TEST(LongPressToWin, EntriesTheSceneGaveTheButtonRelayAreRemovedAtCreation) {
  Level level;
  ASSERT_TRUE(level.Open());
  SceneObject* canvas = level.app->Find("Canvas");
  // A second button with a relay already set up, at the lower left, clear of the scene's button.
  SceneObject* button = SceneObject::Create("OtherButton", canvas);
  auto* rect = button->Add<engine::UIRect>();
  rect->extraSize = {100, 100};
  rect->SetOffset({-200, -380});
  button->Add<engine::UIImage>();
  auto* uiButton = button->Add<engine::UIButton>();
  auto* relay = button->Add<engine::PointerEventRelay>();
  // Counts calls of the entries set up here. It must stay 0, which also proves that the Down entry
  // found later is the puzzle's own and not the old one.
  int oldCalls = 0;
  for (PointerEventType type : {PointerEventType::Down, PointerEventType::Click, PointerEventType::Drag}) {
    engine::PointerEventRelay::Entry e;
    e.eventType = type;
    e.callback.Add([&oldCalls](engine::PointerEvent&) { ++oldCalls; });
    relay->entries.push_back(std::move(e));
  }
  SceneObject* bar = SceneObject::Create("OtherSlider", canvas);
  bar->Add<engine::UIRect>();
  auto* slider = bar->Add<engine::UISlider>();
  // Fields are set before the creation hook runs, as the scene reader does.
  SceneObject* holder = SceneObject::Create("OtherPuzzle");
  // Hidden first, so that adding the puzzle does not wake it before button and slider are set.
  // Showing it again runs the hook.
  holder->SetShown(false);
  auto* puzzle = holder->Add<LongPressToWin>();
  puzzle->button = uiButton;
  puzzle->slider = slider;
  holder->SetShown(true);

  // Checked before any frame: the old Down, Click and Drag entries are gone, and the puzzle's
  // three stand in this order.
  ASSERT_EQ(relay->entries.size(), 3u);
  EXPECT_EQ(relay->entries[0].eventType, PointerEventType::Down);
  EXPECT_EQ(relay->entries[1].eventType, PointerEventType::Up);
  EXPECT_EQ(relay->entries[2].eventType, PointerEventType::Exit);
  level.app->Frame();
  float x, y;
  ASSERT_TRUE(level.app->ScreenCentre(button->Path(), x, y));
  level.app->Touch(InputEvent::Type::TouchDown, x, y);
  level.app->Frame(30);
  // Small moves, 36 in all on a button reaching 50 to each side, so the finger stays on it. They
  // would set off the old Drag entry if it were still there.
  for (int i = 1; i <= 3; ++i) {
    level.app->Touch(InputEvent::Type::TouchMove, x + 12 * i, y);
    level.app->Frame();
  }
  level.app->Touch(InputEvent::Type::TouchUp, x + 36, y);
  level.app->Frame();
  EXPECT_EQ(oldCalls, 0);
  EXPECT_NEAR(slider->Value(), 32 / 300.0f, 1e-4f);  // 33 frames held, one let go
  EXPECT_FALSE(puzzle->IsPressing());
}

// Hold assist: a tap on the button holds it until the next tap anywhere (on the button too); the
// finger may leave and slide away. Five seconds after one tap the bar is full.
TEST(LongPressToWin, WithHoldAssistATapHoldsTheButtonUntilTheNextTap) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "touch");
    Level level;
    ASSERT_TRUE(level.Open());
    // Switched on after the level has opened, so the puzzle has to heed the setting as it is at
    // the tap.
    game::SaveManager::SetHoldAssistEnabled(true);
    // Press and release get a frame each, so the puzzle sees them apart; a tap therefore takes two
    // frames.
    auto tap = [&](float x, float y) {
      if (mouse) {
        level.app->Mouse(InputEvent::Type::MouseMove, x, y);
        level.app->Mouse(InputEvent::Type::MouseDown, x, y);
      } else {
        level.app->Touch(InputEvent::Type::TouchDown, x, y);
      }
      level.app->Frame();
      if (mouse)
        level.app->Mouse(InputEvent::Type::MouseUp, x, y);
      else
        level.app->Touch(InputEvent::Type::TouchUp, x, y);
      level.app->Frame();
    };
    leveltest::TraceLog trace;
    tap(level.bx, level.by);
    EXPECT_TRUE(level.puzzle->IsPressing());
    level.app->Seconds(1);
    // The tap's own two frames fill as well: 62 frames out of 300, about 0.2067.
    EXPECT_NEAR(level.slider->Value(), 0.2f + 2.0f / 60 / 5, 1e-3f);
    // The next tap, away from the button, lets go: the bar drains.
    tap(level.bx, level.by - 200);
    EXPECT_FALSE(level.puzzle->IsPressing());
    EXPECT_EQ(trace.Count("loop_stop", "press_loop.wav"), 1);
    float value = level.slider->Value();
    level.app->Frame(6);
    EXPECT_LT(level.slider->Value(), value);
    // A tap on the held button lets go as well, and the one after holds again.
    tap(level.bx, level.by);
    EXPECT_TRUE(level.puzzle->IsPressing());
    tap(level.bx, level.by);
    EXPECT_FALSE(level.puzzle->IsPressing());
    tap(level.bx, level.by);
    EXPECT_TRUE(level.puzzle->IsPressing());
    // 306 frames, enough to fill the bar even from empty, whatever the earlier taps left in it.
    level.app->Seconds(5.1);
    EXPECT_TRUE(level.puzzle->IsWon());
    // The first, third and fifth taps began a hold; the second and fourth only ended one.
    EXPECT_EQ(trace.Count("loop_start", "press_loop.wav"), 3);
  }
}

}  // namespace
