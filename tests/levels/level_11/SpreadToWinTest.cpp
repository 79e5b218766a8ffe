#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/UIRect.h"
#include "game/levels/level_11/SpreadToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using game::SpreadToWin;
using leveltest::Shown;

struct Level : leveltest::LevelApp {
  SpreadToWin* puzzle = nullptr;
  float cx = 0, cy = 0;  // the picture's centre

  bool Open() {
    puzzle = leveltest::OpenLevel<SpreadToWin>(*app, 11);
    return puzzle && app->ScreenCentre("Canvas/Photo", cx, cy);
  }
  /// Two fingers from `from` to `to` pixels apart, level through the picture's centre.
  void Pinch(float from, float to, int steps = 10) {
    app->Touch(InputEvent::Type::TouchDown, cx - from / 2, cy, 0);
    app->Touch(InputEvent::Type::TouchDown, cx + from / 2, cy, 1);
    app->Frame();
    for (int k = 1; k <= steps; ++k) {
      float d = from + (to - from) * k / steps;
      app->Touch(InputEvent::Type::TouchMove, cx - d / 2, cy, 0);
      app->Touch(InputEvent::Type::TouchMove, cx + d / 2, cy, 1);
      app->Frame();
    }
    app->Touch(InputEvent::Type::TouchUp, cx - to / 2, cy, 0);
    app->Touch(InputEvent::Type::TouchUp, cx + to / 2, cy, 1);
    app->Frame();
  }
  void Wheel(float x, float y, float notches) {
    app->Mouse(InputEvent::Type::MouseMove, x, y);
    app->Wheel(notches);
    app->Frame();
  }
  void TapKey(bool mouse = false) {
    float x, y;
    ASSERT_TRUE(app->ScreenCentre("Canvas/Photo/Key", x, y));
    mouse ? app->Click(x, y) : app->Tap(x, y);
  }
};

TEST(SpreadToWin, TwoFingersAndTheWheelScaleThePictureWithinItsLimits) {
  struct Case {
    const char* name;
    void (*gesture)(Level&);
    float scale;
  };
  const Case cases[] = {
      {"spread to twice the distance", [](Level& l) { l.Pinch(100, 200); }, 0.5f},
      {"spread far past the largest", [](Level& l) { l.Pinch(40, 500); }, 1.0f},
      {"spread, then pinch back", [](Level& l) { l.Pinch(100, 300), l.Pinch(300, 150); }, 0.375f},
      {"pinch below the start", [](Level& l) { l.Pinch(300, 60); }, 0.25f},
      {"two notches up", [](Level& l) { l.Wheel(l.cx, l.cy, 2); }, 0.25f * 1.25f * 1.25f},
      {"up, then half a notch down", [](Level& l) { l.Wheel(l.cx, l.cy, 3), l.Wheel(l.cx, l.cy, -0.5f); },
       0.25f * std::pow(1.25f, 2.5f)},
      {"ten notches up", [](Level& l) { l.Wheel(l.cx, l.cy, 10); }, 1.0f},
      {"the wheel over the level bar",
       [](Level& l) {
         float x, y;
         l.app->ScreenCentre("LevelUI/ButtonPanel/QusButton", x, y);
         l.Wheel(x, y, 4);
       },
       0.25f},
      {"one finger dragged across",
       [](Level& l) {
         l.app->Touch(InputEvent::Type::TouchDown, l.cx - 100, l.cy, 0);
         l.app->Frame();
         l.app->Touch(InputEvent::Type::TouchMove, l.cx + 100, l.cy, 0);
         l.app->Frame();
         l.app->Touch(InputEvent::Type::TouchUp, l.cx + 100, l.cy, 0);
         l.app->Frame();
       },
       0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    EXPECT_FLOAT_EQ(level.puzzle->Scale(), 0.25f);
    c.gesture(level);
    EXPECT_NEAR(level.puzzle->Scale(), c.scale, 1e-3f);
    EXPECT_NEAR(level.app->Find("Canvas/Photo")->GetTransform().LocalScale().x, c.scale, 1e-3f);
    EXPECT_FALSE(level.puzzle->IsFound());
  }
}

TEST(SpreadToWin, TheKeyCountsOnlyInAPictureBigEnoughToSeeIt) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  level.TapKey();
  level.Wheel(level.cx, level.cy, 4);  // 0.61: bigger, still too small
  level.TapKey(true);
  level.app->Frame(60);
  EXPECT_FALSE(level.puzzle->IsFound());
  EXPECT_EQ(trace.Count("sound", "right.wav"), 0);
  EXPECT_FALSE(Shown(*level.app, "Canvas/Photo/Key/Shine"));

  level.Pinch(60, 200);  // to the largest
  ASSERT_TRUE(level.puzzle->IsRevealed());
  level.TapKey();
  EXPECT_TRUE(level.puzzle->IsFound());
  EXPECT_TRUE(Shown(*level.app, "Canvas/Photo/Key/Shine"));
  EXPECT_EQ(trace.Count("sound", "right.wav"), 1);
  // Found, the picture stays as it is; the win follows a moment later, once.
  // A short pinch and a tap: about a tenth of a second of the delay.
  level.Pinch(200, 60, 2);
  level.TapKey();
  EXPECT_FLOAT_EQ(level.puzzle->Scale(), 1.0f);
  level.app->Seconds(SpreadToWin::WinDelay - 0.3);
  EXPECT_FALSE(level.puzzle->IsWon());
  level.app->Seconds(0.35);
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_TRUE(Shown(*level.app, "LevelUI/UI_FrameAni"));
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 11);
  EXPECT_EQ(trace.Count("sound", "right.wav"), 1);
  EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
}

// One finger is enough: the zoom buttons grow and shrink the picture a step a tap, each tap
// answered by a sound and a buzz, within the picture's limits; a spread is answered at each step.
TEST(SpreadToWin, TheZoomButtonsSpreadThePictureAStepATapWithFeedback) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  auto tap = [&](const char* button) {
    float x, y;
    ASSERT_TRUE(level.app->ScreenCentre(std::string("Canvas/") + button, x, y));
    level.app->Tap(x, y);
    level.app->Frame();
  };
  float expected = 0.25f;
  for (int i = 1; i <= 3; ++i) {
    tap("ZoomIn");
    expected *= SpreadToWin::ButtonStep;
    EXPECT_NEAR(level.puzzle->Scale(), expected, 1e-4f) << "tap " << i;
    EXPECT_EQ(trace.Count("sound", "pickup.wav"), i);
    EXPECT_EQ(static_cast<int>(trace.Events("vibrate").size()), i);
  }
  EXPECT_TRUE(level.puzzle->IsRevealed()) << "three taps show the key";
  tap("ZoomIn");
  tap("ZoomIn");  // at the largest: nothing grows, nothing sounds
  EXPECT_FLOAT_EQ(level.puzzle->Scale(), 1.0f);
  EXPECT_EQ(trace.Count("sound", "pickup.wav"), 4);
  tap("ZoomOut");
  EXPECT_NEAR(level.puzzle->Scale(), 1.0f / SpreadToWin::ButtonStep, 1e-4f);
  for (int i = 0; i < 5; ++i) tap("ZoomOut");
  EXPECT_FLOAT_EQ(level.puzzle->Scale(), 0.25f);

  // A spread from the start to the largest passes three steps: three answers, not one a frame.
  const int before = trace.Count("sound", "pickup.wav");
  level.Pinch(40, 400, 30);
  EXPECT_FLOAT_EQ(level.puzzle->Scale(), 1.0f);
  EXPECT_EQ(trace.Count("sound", "pickup.wav") - before, 3);
}

// The key answers from the first size it shows at, over a tap area of at least 48 dp (63 design
// points): a tap near the edge of that area counts, one just outside does not.
TEST(SpreadToWin, TheKeyAnswersAFingertipFromTheSizeItFirstShowsAt) {
  for (float offset : {30.0f, 36.0f}) {
    SCOPED_TRACE(offset);
    Level level;
    ASSERT_TRUE(level.Open());
    // 0.25 x 1.25^5 = 0.76: just past the reveal scale.
    level.Wheel(level.cx, level.cy, 5);
    ASSERT_TRUE(level.puzzle->IsRevealed());
    ASSERT_LT(level.puzzle->Scale(), 0.8f);
    engine::SceneObject* key = level.app->Find("Canvas/Photo/Key");
    engine::Rect area = key->Get<engine::UIRect>()->ScreenRect(nullptr);
    EXPECT_GE(area.width, 63.0f);
    EXPECT_GE(area.height, 63.0f);
    float x, y;
    ASSERT_TRUE(level.app->ScreenCentre("Canvas/Photo/Key", x, y));
    level.app->Tap(x + offset, y - offset * 0.5f);
    level.app->Frame();
    EXPECT_EQ(level.puzzle->IsFound(), offset < area.width / 2) << "area " << area.width;
  }
}

}  // namespace
