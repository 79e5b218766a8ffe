// The four world puzzles won from a booted game through the input pipeline, by a bot that reads
// only what the screen shows: object positions through the main camera and which objects are
// shown. It never reads or sets a puzzle's own state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/share/manager/SaveManager.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::SceneObject;
using engine::Vec2;

enum class Via { Mouse, Touch };

class WorldPuzzlesE2E : public ::testing::Test {
 protected:
  void SetUp() override { app.Frame(2); }

  bool Enter(int level) {
    if (!app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(level) + ".scene")) return false;
    app.Frame();
    return !Shown("LevelUI/WinPanel");
  }
  bool Shown(const std::string& path) {
    SceneObject* o = app.Find(path);
    return o && o->ActiveInHierarchy();
  }
  bool At(const std::string& path, Vec2& p) { return app.ScreenCentre(path, p.x, p.y); }
  void Down(Via v, Vec2 p) {
    if (v == Via::Mouse)
      app.Mouse(InputEvent::Type::MouseDown, p.x, p.y);
    else
      app.Touch(InputEvent::Type::TouchDown, p.x, p.y);
    app.Frame();
    finger = p;
  }
  /// Slides the held pointer towards `to` by at most `step` pixels in one frame.
  void Toward(Via v, Vec2 to, float step = 20) {
    Vec2 d = to - finger;
    float length = glm::length(d);
    if (length > step) d *= step / length;
    finger += d;
    if (v == Via::Mouse)
      app.Mouse(InputEvent::Type::MouseMove, finger.x, finger.y);
    else
      app.Touch(InputEvent::Type::TouchMove, finger.x, finger.y);
    app.Frame();
  }
  void Up(Via v) {
    if (v == Via::Mouse)
      app.Mouse(InputEvent::Type::MouseUp, finger.x, finger.y);
    else
      app.Touch(InputEvent::Type::TouchUp, finger.x, finger.y);
    app.Frame();
  }
  /// The level is over once its win panel is up; the store then counts it and every level below.
  void ExpectWonAndStored(int level) {
    EXPECT_TRUE(app.FramesUntil([&] { return Shown("LevelUI/WinPanel"); }, 240)) << "no win panel";
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), level);
    std::string list;
    for (int i = 1; i <= level; ++i) list += (i > 1 ? "," : "") + std::to_string(i);
    EXPECT_EQ(engine::Preferences::Shared().GetString("PassedLevelList"), list);
  }

  test::TestApp app{true};
  Vec2 finger{0, 0};
};

TEST_F(WorldPuzzlesE2E, CleanToWinByWipingEveryStainWithAFinger) {
  ASSERT_TRUE(Enter(4));
  Vec2 sponge;
  ASSERT_TRUE(At("Cleaner", sponge));
  Down(Via::Touch, sponge);
  for (int i = 1; i <= 6; ++i) {
    std::string stain = "Stain_" + std::to_string(i);
    Vec2 target;
    for (int frame = 0; frame < 120 && At(stain, target); ++frame) Toward(Via::Touch, target);
    EXPECT_EQ(app.Find(stain), nullptr) << stain << " is still on the plate";
  }
  Up(Via::Touch);
  ExpectWonAndStored(4);
}

TEST_F(WorldPuzzlesE2E, LockToWinByHoldingEachScrewWithTheMouse) {
  ASSERT_TRUE(Enter(5));
  for (int i = 1; i <= 5; ++i) {
    std::string board = "Board_" + std::to_string(i);
    Vec2 screw;
    ASSERT_TRUE(At(board + "/lock", screw)) << board;
    Down(Via::Mouse, screw);
    // Held until it comes off its board.
    EXPECT_TRUE(app.FramesUntil([&] { return app.Find(board + "/lock") == nullptr; }, 90)) << board;
    Up(Via::Mouse);
    EXPECT_FALSE(Shown("LevelUI/UI_FrameAni"));
  }
  ExpectWonAndStored(5);
}

TEST_F(WorldPuzzlesE2E, BalloonToWinByChasingEveryBalloonWithTheNeedle) {
  ASSERT_TRUE(Enter(6));
  Vec2 hand;
  ASSERT_TRUE(At("Hand", hand));
  Down(Via::Touch, hand);
  // A balloon is there to hit while its picture shows and it is on screen.
  auto nextBalloon = [&](Vec2 from, Vec2& target) {
    bool any = false;
    for (int i = 1; i <= 5; ++i) {
      std::string name = "Balloon_" + std::to_string(i);
      SceneObject* b = app.Find(name);
      Vec2 p;
      if (!b || !b->GetComponent<engine::SpriteRenderer>()->Enabled() || !At(name, p)) continue;
      if (p.y < 40 || p.y > 820 || p.x < 0 || p.x > 540) continue;
      if (!any || glm::distance(p, from) < glm::distance(target, from)) target = p;
      any = true;
    }
    return any;
  };
  auto anyLeft = [&] {
    for (int i = 1; i <= 5; ++i) {
      SceneObject* b = app.Find("Balloon_" + std::to_string(i));
      if (b && b->GetComponent<engine::SpriteRenderer>()->Enabled()) return true;
    }
    return false;
  };
  for (int frame = 0; frame < 60 * 30 && anyLeft(); ++frame) {
    Vec2 needle, target;
    ASSERT_TRUE(At("Hand/needle", needle));
    if (!nextBalloon(needle, target)) {
      app.Frame();  // wait for one to float back into view
      continue;
    }
    Toward(Via::Touch, finger + (target - needle), 25);
  }
  EXPECT_FALSE(anyLeft()) << "balloons left after 30 s";
  Up(Via::Touch);
  ExpectWonAndStored(6);
}

TEST_F(WorldPuzzlesE2E, MoveToWinByDroppingTheCanFromTheScopeWithTheMouse) {
  ASSERT_TRUE(Enter(9));
  Vec2 can, scope;
  ASSERT_TRUE(At("PopCan", can));
  ASSERT_TRUE(At("Scope", scope));
  Down(Via::Mouse, can);
  for (int frame = 0; frame < 60 && glm::distance(finger, scope) > 0.5f; ++frame) Toward(Via::Mouse, scope);
  Up(Via::Mouse);
  // It drops straight into the bin below and is gone.
  EXPECT_TRUE(app.FramesUntil([&] { return app.Find("PopCan") == nullptr; }, 120));
  ExpectWonAndStored(9);
  // The win panel's next button goes on to the level after.
  Vec2 next;
  ASSERT_TRUE(At("LevelUI/WinPanel/NextButton", next));
  app.Tap(next.x, next.y);
  EXPECT_TRUE(app.FramesUntil(
      [&] {
        engine::Scene* s = engine::SceneManager::Get().ActiveScene();
        return s && s->Name() == "Level_10";
      },
      10));
}

}  // namespace
