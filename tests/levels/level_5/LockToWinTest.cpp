#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "game/levels/level_5/LockToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::LockToWin;
using leveltest::TraceLog;
using leveltest::Via;

constexpr const char* Loop = "turning_loop.wav";

/// Level 5 as it ships, driven through the input pipeline.
struct Level : leveltest::WorldLevel {
  LockToWin* puzzle = nullptr;

  using WorldLevel::WorldLevel;

  bool Open() {
    puzzle = leveltest::OpenLevel<LockToWin>(*app, 5);
    return puzzle && puzzle->LockStates().size() == 5;
  }
  const LockToWin::LockState& State(int index) const { return *puzzle->LockStates()[index]; }
  SceneObject* Lock(int index) const { return State(index).lockTransform.Get(); }
  Vec2 LockScreen(int index) const { return Screen(Lock(index)->GetTransform().Position()); }
  /// A spot of the wall between the boards' locks, away from the level UI.
  static Vec2 Empty() { return Screen({0, -3.6f, 0}); }
  const LockToWin::LockState* Held() const { return puzzle->Holding(); }
  /// Holds the lock until it opens, then lets go; false when it did not open within 1.2 s.
  bool Unlock(int index, Via via = Via::Touch) {
    Vec2 at = LockScreen(index);
    Down(via, at);
    bool opened = FramesUntilOpen(index);
    Up(via, at);
    app->Frame();
    return opened;
  }
  /// Runs frames until the lock opens (true), at most 1.2 s of them.
  bool FramesUntilOpen(int index) {
    for (int i = 0; i < 72; ++i) {
      app->Frame();
      if (State(index).unlocked) return true;
    }
    return false;
  }
  float Angle(int index) const { return Lock(index)->GetTransform().AngleZ(); }
};

float AngleGap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

TEST(LockToWin, ALockOpensAtExactlyOneSecondOfHolding) {
  for (int framesPerSecond : {60, 16, 10}) {
    SCOPED_TRACE(framesPerSecond);
    float dt = 1.0f / framesPerSecond;
    Level level(1.0 / framesPerSecond);
    ASSERT_TRUE(level.Open());
    TraceLog events;
    level.Down(Via::Touch, level.LockScreen(0));
    for (int frame = 1; frame < framesPerSecond; ++frame) {
      level.app->Frame();
      ASSERT_FALSE(level.State(0).unlocked) << "after " << frame << " held frames";
      ASSERT_EQ(level.Held(), &level.State(0));
      // One full turn a second, counter-clockwise.
      EXPECT_NEAR(AngleGap(level.Angle(0), 360.0f * dt * frame), 0, 0.01f);
    }
    EXPECT_TRUE(events.Frames("loop_stop", Loop).empty());
    level.app->Frame();
    int64_t opened = engine::Time::FrameCount();
    EXPECT_TRUE(level.State(0).unlocked);
    EXPECT_EQ(level.puzzle->UnlockedCount(), 1);
    EXPECT_EQ(level.Held(), nullptr);
    EXPECT_EQ(level.puzzle->HoldingTime(), 0);
    EXPECT_EQ(events.Frames("loop_stop", Loop), std::vector<int64_t>{opened});
    // Off its board, keeping its place, and falling.
    EXPECT_EQ(level.Lock(0)->Parent(), nullptr);
    EXPECT_EQ(level.State(0).lockRigidbody->BodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(level.State(0).woodRigidbody->BodyType(), engine::BodyType::Kinematic);
    level.app->Seconds(0.5);
    EXPECT_EQ(level.State(0).woodRigidbody->BodyType(), engine::BodyType::Dynamic);
    EXPECT_FALSE(level.State(1).unlocked);
  }
}

TEST(LockToWin, LettingGoEarlyKeepsTheAngleAndTheNextHoldStartsFromZero) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    Vec2 at = level.LockScreen(0);
    level.Down(via, at);
    level.app->Frame(30);
    // The hold does not follow the pointer: letting go elsewhere still ends it.
    level.Up(via, Level::Empty());
    level.app->Frame();
    EXPECT_EQ(level.Held(), nullptr);
    EXPECT_EQ(level.puzzle->HoldingTime(), 0);
    EXPECT_EQ(events.Frames("loop_stop", Loop), std::vector<int64_t>{engine::Time::FrameCount()});
    level.app->Frame(20);
    EXPECT_NEAR(level.Angle(0), 180, 0.01f);
    level.Down(via, at);
    level.app->Frame(59);
    EXPECT_FALSE(level.State(0).unlocked) << "the first half second does not count";
    level.app->Frame();
    EXPECT_TRUE(level.State(0).unlocked);
    EXPECT_EQ(events.Frames("loop_start", Loop).size(), 2u);
  }
}

TEST(LockToWin, APressOnALockDuringAHoldTakesItOverFromZero) {
  struct Case {
    const char* name;
    int pressed;  // -1: the empty wall
    int held;
    int framesHeld;
  };
  const Case cases[] = {{"the same lock", 0, 0, 1}, {"another lock", 1, 1, 1}, {"no lock", -1, 0, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    // A mouse hold, then a finger on the screen: the first touch is read from then on.
    level.Down(Via::Mouse, level.LockScreen(0));
    level.app->Frame(20);
    level.Down(Via::Touch, c.pressed < 0 ? Level::Empty() : level.LockScreen(c.pressed));
    level.app->Frame();
    ASSERT_EQ(level.Held(), &level.State(c.held));
    EXPECT_NEAR(level.puzzle->HoldingTime(), c.framesHeld / 60.0f, 1e-4f);
    level.app->FramesUntil([&] { return level.State(c.held).unlocked; }, 70);
    EXPECT_TRUE(level.State(c.held).unlocked);
    EXPECT_EQ(level.puzzle->UnlockedCount(), 1);
    if (c.held == 1) {
      EXPECT_NEAR(level.Angle(0), 120, 0.01f);
    }
  }
}

TEST(LockToWin, WhereTwoLocksOverlapTheFirstBoardsLockIsHeld) {
  Level level;
  ASSERT_TRUE(level.Open());
  level.Lock(1)->GetTransform().SetPosition(level.Lock(0)->GetTransform().Position());
  level.app->Frame();
  Vec2 at = level.LockScreen(0);
  level.Down(Via::Touch, at);
  level.app->Frame();
  EXPECT_EQ(level.Held(), &level.State(0));
  level.app->FramesUntil([&] { return level.State(0).unlocked; }, 70);
  EXPECT_TRUE(level.State(0).unlocked);
  EXPECT_FALSE(level.State(1).unlocked);
  // The open lock has barely begun to fall and still covers the spot, but it can no longer be held.
  level.Up(Via::Touch, at);
  level.app->Frame();
  ASSERT_GT(level.Lock(0)->Get<engine::Collider>()->Bounds().Max().y, Level::World(at).y);
  level.Down(Via::Touch, at);
  level.app->Frame();
  EXPECT_EQ(level.Held(), &level.State(1));
}

/// Level 5 with a sixth board beside the five of the scene, held by a puzzle of its own.
struct SixBoards : Level {
  LockToWin* Build() {
    SceneObject* shipped = app->Find("Puzzle");
    auto* original = shipped->Get<LockToWin>();
    shipped->SetShown(false);
    SceneObject* board = SceneObject::Create("Board_6");
    board->GetTransform().SetPosition({0, 3.3f, 0});
    board->Add<engine::PhysicsBody>()->SetBodyType(engine::BodyType::Kinematic);
    SceneObject* lock = SceneObject::Create("lock", board);
    lock->GetTransform().SetLocalPosition({-1.3f, 0, 0});
    lock->Add<engine::CircleCollider>()->radius = 0.35f;
    lock->Add<engine::PhysicsBody>()->SetBodyType(engine::BodyType::Kinematic);
    SceneObject* host = SceneObject::Create("Puzzle6");
    host->SetShown(false);
    auto* six = host->Add<LockToWin>();
    six->gameObjects = original->gameObjects;
    six->gameObjects.push_back(board);
    six->turningSound = original->turningSound;
    six->woodSound = original->woodSound;
    six->screwSound = original->screwSound;
    host->SetShown(true);
    puzzle = six;
    return six;
  }
};

TEST(LockToWin, AnUnlockAfterTheFifthPutsTheWinASecondAfterIt) {
  SixBoards level;
  ASSERT_TRUE(level.Open());
  ASSERT_EQ(level.Build()->LockStates().size(), 6u);
  level.app->Frame();
  TraceLog events;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(level.Unlock(i)) << i;
  // The fifth with the mouse, kept down; a finger takes the sixth in the very next frame.
  level.Down(Via::Mouse, level.LockScreen(4));
  ASSERT_TRUE(level.FramesUntilOpen(4));
  int64_t fifth = engine::Time::FrameCount();
  level.Down(Via::Touch, level.LockScreen(5));
  ASSERT_TRUE(level.FramesUntilOpen(5));
  int64_t sixth = engine::Time::FrameCount();
  EXPECT_EQ(sixth, fifth + 60) << "the sixth opens in the frame the first schedule falls due";
  EXPECT_FALSE(level.puzzle->IsWon());
  level.app->Frame(59);
  EXPECT_FALSE(level.puzzle->IsWon());
  level.app->Frame();
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_EQ(events.Frames("sound", "win.wav"), std::vector<int64_t>{sixth + 60});
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 5);
}

TEST(LockToWin, OpenLocksComeToRestOnTheBottomEdgeInAnyOrderAndStayOnScreenAfterTheWin) {
  const std::vector<int> orders[] = {{0, 1, 2, 3, 4}, {2, 0, 4, 1, 3}, {4, 3, 2, 1, 0}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    for (int i : order) ASSERT_TRUE(level.Unlock(i)) << i;
    ASSERT_TRUE(level.app->FramesUntil([&] { return level.puzzle->IsWon(); }, 70));
    int64_t won = engine::Time::FrameCount();
    level.app->Seconds(2);
    // The last board drops out of view only after the win, when the frame hook has stopped.
    EXPECT_FALSE(level.State(order.back()).woodSoundPlayed);
    for (int64_t frame : events.Frames("sound", "wood.wav")) EXPECT_LT(frame, won);
    engine::Camera* camera = engine::Camera::Main();
    Vec3 lo = camera->ViewToWorld({0, 0, 10}), hi = camera->ViewToWorld({1, 1, 10});
    auto inside = [&](int i) {
      engine::Bounds3 b = level.Lock(i)->Get<engine::Collider>()->Bounds();
      const float slack = 0.02f;  // one frame of gravity before the clamp
      return b.Min().x >= lo.x - slack && b.Max().x <= hi.x + slack && b.Min().y >= lo.y - slack &&
             b.Max().y <= hi.y + slack;
    };
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(inside(i));
      EXPECT_NEAR(level.Lock(i)->Get<engine::Collider>()->Bounds().Min().y, lo.y, 0.02f) << "resting on the edge";
    }
    // Knocked off the screen after the win, a lock is put back at once.
    level.Lock(2)->GetTransform().SetPosition({9, -9, 0});
    level.Lock(3)->GetTransform().SetPosition({-9, 9, 0});
    level.app->Frame();
    EXPECT_TRUE(inside(2));
    EXPECT_TRUE(inside(3));
    // The boards fell out of view.
    for (int i = 0; i < 5; ++i) EXPECT_LT(level.State(i).wood->GetTransform().Position().y, lo.y - 1);
  }
}

TEST(LockToWin, ALockSoundsOneScrewAndItsBoardOneWoodWhicheverTestFiresFirst) {
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "dropped below the fallen line" : "resting on the bottom edge");
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    ASSERT_TRUE(level.Unlock(0));
    int64_t opened = engine::Time::FrameCount();
    if (dropped) {
      Vec3 p = level.Lock(0)->GetTransform().Position();
      level.Lock(0)->GetTransform().SetPosition({p.x, -20, 0});
    }
    level.app->Seconds(3);
    EXPECT_EQ(events.Frames("sound", "screw.wav").size(), 1u);
    EXPECT_EQ(events.Frames("sound", "wood.wav").size(), 1u);
    if (dropped) {
      EXPECT_EQ(events.Frames("sound", "screw.wav")[0], opened + 1);
    }
    EXPECT_TRUE(level.State(0).screwSoundPlayed);
    EXPECT_TRUE(level.State(0).woodSoundPlayed);
    EXPECT_LT(level.State(0).wood->GetTransform().Position().y, -20) << "the board keeps falling";
  }
}

TEST(LockToWin, VibratesInTheFirstHeldFrameThenNoCloserThanTheInterval) {
  Level level;
  ASSERT_TRUE(level.Open());
  TraceLog events;
  level.Down(Via::Touch, level.LockScreen(0));
  level.app->Frame();
  int64_t press = engine::Time::FrameCount();
  level.app->FramesUntil([&] { return level.State(0).unlocked; }, 70);
  std::vector<int64_t> buzz = events.Frames("vibrate");
  ASSERT_GE(buzz.size(), 6u);
  EXPECT_EQ(buzz[0], press);
  for (size_t i = 1; i < buzz.size(); ++i) {
    double gap = (buzz[i] - buzz[i - 1]) / 60.0;
    EXPECT_GE(gap, LockToWin::TurningVibrateInterval - 1e-6) << i;
    EXPECT_LE(gap, LockToWin::TurningVibrateInterval + 1 / 60.0 + 1e-6) << i;
  }
  // A new hold buzzes at once, however recent the last buzz.
  level.Up(Via::Touch, {0, 0});
  level.app->Frame();
  level.Down(Via::Touch, level.LockScreen(1));
  level.app->Frame(3);
  level.Up(Via::Touch, {0, 0});
  level.app->Frame();
  int64_t again = engine::Time::FrameCount() + 1;
  level.Down(Via::Touch, level.LockScreen(1));
  level.app->Frame();
  buzz = events.Frames("vibrate");
  EXPECT_EQ(buzz.back(), again);
  EXPECT_EQ(buzz[buzz.size() - 2], again - 4);
}

TEST(LockToWin, AMousePressOverTheLevelUISkipsThatFramesReleaseToo) {
  for (bool overUI : {true, false}) {
    SCOPED_TRACE(overUI ? "pressed over the level UI" : "pressed on the bare wall");
    Level level;
    ASSERT_TRUE(level.Open());
    Vec2 lock = level.LockScreen(0);
    level.Down(Via::Mouse, lock);
    level.app->Frame(10);
    // Up and down again within one frame.
    level.Up(Via::Mouse, lock);
    level.Down(Via::Mouse, overUI ? level.BackButton() : Level::Empty());
    level.app->Frame();
    if (overUI) {
      EXPECT_EQ(level.Held(), &level.State(0));
      EXPECT_NEAR(level.puzzle->HoldingTime(), 11 / 60.0f, 1e-4f);
    } else {
      EXPECT_EQ(level.Held(), nullptr);
    }
  }
}

TEST(LockToWin, TheMouseIsIgnoredWhileATouchIsActiveAndOnlyTheFirstTouchCounts) {
  for (bool mouse : {true, false}) {
    SCOPED_TRACE(mouse ? "mouse on the lock" : "second touch on the lock");
    Level level;
    ASSERT_TRUE(level.Open());
    level.Down(Via::Touch, Level::Empty(), 0);
    level.app->Frame();
    if (mouse)
      level.Down(Via::Mouse, level.LockScreen(0));
    else
      level.Down(Via::Touch, level.LockScreen(0), 1);
    level.app->Frame(5);
    EXPECT_EQ(level.Held(), nullptr);
    // The first finger lifts: its end is read, not the mouse or the other finger.
    level.Up(Via::Touch, Level::Empty(), 0);
    level.app->Frame();
    EXPECT_EQ(level.Held(), nullptr);
  }
}

// Hold assist: a tap holds a lock until it opens or the next tap; no press lasts past a frame.
TEST(LockToWin, WithHoldAssistATapHoldsALockUntilItOpensOrTheNextTap) {
  for (Via via : {Via::Touch, Via::Mouse}) {
    SCOPED_TRACE(leveltest::Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    game::SaveManager::SetHoldAssistEnabled(true);
    auto tap = [&](Vec2 at) {
      level.Down(via, at);
      level.app->Frame();
      level.Up(via, at);
      level.app->Frame();
    };
    TraceLog events;
    // A tap on lock 0: it turns on after the finger left and opens a second after the press.
    tap(level.LockScreen(0));
    EXPECT_EQ(level.Held(), &level.State(0));
    EXPECT_TRUE(level.FramesUntilOpen(0));
    EXPECT_EQ(level.Held(), nullptr);
    EXPECT_EQ(events.Frames("loop_start", Loop).size(), 1u);
    EXPECT_EQ(events.Frames("loop_stop", Loop).size(), 1u);

    // A tap on the empty wall lets go of a lock before it opens; it keeps its angle.
    tap(level.LockScreen(1));
    level.app->Frame(20);
    tap(Level::Empty());
    EXPECT_EQ(level.Held(), nullptr);
    EXPECT_FALSE(level.State(1).unlocked);
    float angle = level.Angle(1);
    level.app->Frame(60);
    EXPECT_EQ(level.Angle(1), angle);
    EXPECT_FALSE(level.State(1).unlocked);

    // A tap on the held lock lets it go too; a tap on another lock holds that one from zero.
    tap(level.LockScreen(1));
    tap(level.LockScreen(1));
    EXPECT_EQ(level.Held(), nullptr);
    tap(level.LockScreen(1));
    level.app->Frame(10);
    tap(level.LockScreen(2));
    EXPECT_EQ(level.Held(), &level.State(2));
    EXPECT_LT(level.puzzle->HoldingTime(), 0.05f);
    EXPECT_TRUE(level.FramesUntilOpen(2));
    EXPECT_FALSE(level.State(1).unlocked);

    // Taps alone open the rest and win.
    for (int i : {1, 3, 4}) {
      tap(level.LockScreen(i));
      EXPECT_TRUE(level.FramesUntilOpen(i)) << "lock " << i;
    }
    level.app->Frame(70);
    EXPECT_TRUE(level.puzzle->IsWon());
  }
}

TEST(LockToWin, WithoutHoldAssistLettingGoEndsTheHoldAsBefore) {
  Level level;
  ASSERT_TRUE(level.Open());
  ASSERT_FALSE(game::SaveManager::IsHoldAssistEnabled());
  level.Down(Via::Touch, level.LockScreen(0));
  level.app->Frame();
  level.Up(Via::Touch, level.LockScreen(0));
  level.app->Frame();
  EXPECT_EQ(level.Held(), nullptr);
  level.app->Frame(70);
  EXPECT_FALSE(level.State(0).unlocked);
}

}  // namespace
