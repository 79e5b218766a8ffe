/*
 * Runs level 6 frame by frame and checks how its balloons rise, wrap round, fade under the bar,
 * burst on the needle and bring the win. The fixture opens the scene and looks up the puzzle, hand
 * and needle. A test then puts balloons or a pointer where it wants them, runs a frame, and reads
 * the balloon states, the transforms and a log of sounds and vibrations. The order matters: what
 * was put in place shows its effect once a frame has run. Timed checks count frames, 60 to the
 * second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRect.h"
#include "game/levels/level_6/BalloonToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::BalloonToWin;
using leveltest::TraceLog;
using leveltest::Via;

/// Level 6 as it ships, driven through the input pipeline.
struct Level : leveltest::WorldLevel {
  using WorldLevel::WorldLevel;
  // Null until Open has found them; the fixture only points at these and does not own them.
  BalloonToWin* puzzle = nullptr;
  SceneObject* hand = nullptr;
  SceneObject* needle = nullptr;

  // False when an object is missing or the level does not hold exactly five balloons. The tests
  // index balloons 0 to 4 without further checks, so they must assert this first. The seed is a
  // parameter so that a test on newly drawn speeds can choose its own.
  bool Open(uint64_t seed = 6) {
    puzzle = leveltest::OpenLevel<BalloonToWin>(*app, 6, "Puzzle", seed);
    hand = app->Find("Hand");
    needle = app->Find("Hand/needle");
    return puzzle && hand && needle && puzzle->BalloonStates().size() == 5;
  }
  BalloonToWin::BalloonState& State(int i) const { return *puzzle->BalloonStates()[i]; }
  // Null once a burst balloon has been removed, while its state stays in the list with removed
  // set. Don't read a position through it after that.
  SceneObject* Balloon(int i) const { return State(i).balloon.Get(); }
  Vec3 At(SceneObject* o) const { return o->GetTransform().Position(); }
  /// Puts a balloon so that its round body covers the needle's tip.
  void OnNeedle(int i) {
    // The balloon takes the tip's x and z and sits 0.18 lower. The hit itself is found in the next
    // frame.
    Vec3 tip = At(needle);
    Balloon(i)->GetTransform().SetPosition({tip.x, tip.y - 0.18f, tip.z});
  }
  Vec2 HandScreen() const { return Screen(At(hand)); }
};

TEST(BalloonToWin, ABalloonPastTheTopComesBackBelowTheBottomWithANewSpeed) {
  Level level;
  ASSERT_TRUE(level.Open(42));
  engine::Camera* camera = engine::Camera::Main();
  // The world heights of the view's top and bottom edges, from view y 1 and 0. Balloons wrap one
  // padding beyond each.
  float top = camera->ViewToWorld({0, 1, 10}).y, bottom = camera->ViewToWorld({0, 0, 10}).y;
  const float pad = BalloonToWin::ScreenPadding;
  // Balloons 0 to 3 a hair under the line, so that this frame's rise takes them past it; 4 well under.
  std::vector<Vec3> before;
  std::vector<float> speeds;
  for (int i = 0; i < 5; ++i) {
    Vec3 p = level.At(level.Balloon(i));
    p.y = top + pad - (i < 4 ? 0.001f : 0.1f);
    // A different depth for each balloon, so that a wrap that reset z or mixed balloons up would
    // show.
    p.z = 0.25f * i;
    level.Balloon(i)->GetTransform().SetPosition(p);
    before.push_back(p);
    speeds.push_back(level.State(i).floatSpeed);
  }
  level.app->Frame();
  // Read after the frame, so it is the time step that the rise just used.
  float dt = engine::Time::FrameTime();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Vec3 now = level.At(level.Balloon(i));
    EXPECT_EQ(now.x, before[i].x);
    // Exact on purpose: a wrapped balloon starts on the lower line itself, and what it overshot at
    // the top is not carried over.
    EXPECT_EQ(now.y, bottom - pad);
    EXPECT_EQ(now.z, before[i].z);
    float speed = level.State(i).floatSpeed;
    EXPECT_GE(speed, BalloonToWin::MinFloatSpeed);
    EXPECT_LE(speed, BalloonToWin::MaxFloatSpeed);
    EXPECT_NE(speed, speeds[i]) << "a newly drawn speed";
  }
  // The control: 0.1 under the line is more than one frame's rise, so balloon 4 just moves by
  // speed times frame time and keeps its speed.
  EXPECT_NEAR(level.At(level.Balloon(4)).y, before[4].y + speeds[4] * dt, 1e-5f);
  EXPECT_EQ(level.State(4).floatSpeed, speeds[4]);
  // From below it rises again at its new speed; it never turns back.
  level.app->Frame();
  EXPECT_NEAR(level.At(level.Balloon(0)).y, bottom - pad + level.State(0).floatSpeed * dt, 1e-5f);
}

TEST(BalloonToWin, NoBalloonIsDrawnHalfHiddenUnderTheLevelBar) {
  for (const leveltest::ScreenShape& shape : leveltest::PhoneShapes) {
    SCOPED_TRACE(shape.name);
    Level level(leveltest::OnScreen(shape));
    ASSERT_TRUE(level.Open());
    engine::UIRect* bar = level.app->Find("LevelUI/ButtonPanel")->Get<engine::UIRect>();
    int faded = 0;
    // Long enough for every balloon to rise to the bar and come back from below.
    for (int frame = 0; frame < 60 * 14; ++frame) {
      level.app->Frame();
      // Screen y grows upward here, so the bar's lower edge is its rectangle's y, and a balloon
      // whose top is at or above it has reached the bar.
      const float barBottom = bar->ScreenRect(nullptr).y;
      for (int i = 0; i < 5; ++i) {
        auto* drawn = level.Balloon(i)->Get<engine::SpriteRenderer>();
        Vec3 corners[4];
        ASSERT_TRUE(drawn->WorldCorners(corners));
        // The higher of the two upper corners, so a tilted picture is judged by its topmost point.
        const float top = std::max(level.Screen(corners[2]).y, level.Screen(corners[3]).y);
        const float alpha = drawn->color.a;
        auto* string = level.Balloon(i)->FindChild("String")->Get<engine::SpriteRenderer>();
        ASSERT_FLOAT_EQ(string->color.a, alpha) << "its string fades with it";
        if (top >= barBottom) {
          ASSERT_EQ(alpha, 0) << "balloon " << i << " drawn under the bar at frame " << frame;
          ++faded;
        }
        // Between the bar and 100 pixels below it the alpha is left unchecked, as that is where
        // the fade may be under way.
        if (top < barBottom - 100) {
          ASSERT_EQ(alpha, 1) << "balloon " << i << " faint far below the bar at frame " << frame;
        }
      }
    }
    // Without this the test would pass on a shape where no balloon ever got as far as the bar.
    EXPECT_GT(faded, 0) << "no balloon reached the bar";
  }
}

// Twenty seconds with the hand untouched, so rising balloons must clear the needle where the scene
// puts it.
TEST(BalloonToWin, LeftAloneNoBalloonBursts) {
  Level level;
  ASSERT_TRUE(level.Open());
  for (int frame = 0; frame < 60 * 20; ++frame) {
    level.app->Frame();
    for (int i = 0; i < 5; ++i) ASSERT_FALSE(level.State(i).popping) << "balloon " << i << " at frame " << frame;
  }
}

TEST(BalloonToWin, BoxesThatOnlyTouchBurstAndAGapDoesNot) {
  struct Case {
    const char* name;
    float balloonX;
    bool bursts;
  };
  // Exact binary sizes: the needle spans x -0.25..0.25, the balloon is 0.5 wide.
  const Case cases[] = {{"edges touch", 0.5f, true}, {"a hair apart", 0.5f + 1.0f / 1024, false}};
  // At x 0.5 the balloon's left edge is 0.5 - 0.25 = 0.25, just the needle's right edge, and
  // touching counts as a hit. With 1/1024 more there is a gap. Both centres are at y 0.5, so x
  // alone decides.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    level.hand->GetTransform().SetPosition({0, 0, 0});
    level.needle->GetTransform().SetLocalPosition({0, 0.5f, 0});
    level.needle->Get<engine::BoxCollider>()->size = {0.5f, 0.5f};
    auto* round = level.Balloon(0)->Get<engine::CircleCollider>();
    round->radius = 0.25f;
    round->offset = {0, 0};
    level.State(0).floatSpeed = 0;  // held still, so the edges stay exactly where they are put
    level.Balloon(0)->GetTransform().SetPosition({c.balloonX, 0.5f, 0});
    level.app->Frame();
    EXPECT_EQ(level.State(0).popping, c.bursts);
  }
}

TEST(BalloonToWin, TwoBurstsInOneFramePopTwiceAndTheCameraEndsWhereItStarted) {
  Level level;
  ASSERT_TRUE(level.Open());
  TraceLog events;
  SceneObject* camera = engine::Camera::Main()->Owner();
  Vec3 rest = level.At(camera);
  level.OnNeedle(0);
  level.OnNeedle(1);
  level.app->Frame();
  // The frame that has just run, which is the one both hits belong to.
  int64_t hit = engine::Time::FrameCount();
  EXPECT_TRUE(level.State(0).popping);
  EXPECT_TRUE(level.State(1).popping);
  EXPECT_EQ(events.Frames("sound", "pop.wav"), (std::vector<int64_t>{hit, hit}));
  EXPECT_EQ(events.Frames("vibrate"), (std::vector<int64_t>{hit, hit}));
  float largest = 0;
  // Twelve frames, 0.2 s, must be enough for the shaking to end. The position is read before each
  // frame, so the hit frame's own shift is measured too.
  for (int i = 0; i < 12; ++i) {
    Vec3 now = level.At(camera);
    EXPECT_EQ(now.z, rest.z);
    largest = std::max(largest, glm::length(Vec2(now - rest)));
    level.app->Frame();
  }
  EXPECT_GT(largest, 0);
  // Two shakes at once must not add up: the shift stays within the strength of one.
  EXPECT_LE(largest, BalloonToWin::ScreenShakeStrength + 1e-6f);
  // Exact: if the second shake took an already shifted camera for its resting place, the camera
  // would end beside where it began.
  EXPECT_EQ(level.At(camera), rest);
}

// The frames after a hit: the blast stands still through 5, goes at 6 as the fall begins, the fall
// ends at 65, and at 66 (1.1 s) the balloon is removed. The win waits for the last balloon's
// removal, not for its hit.
TEST(BalloonToWin, ABurstBalloonIsGoneAfterOnePointOneSecondsAndTheLastRoutineWins) {
  Level level;
  ASSERT_TRUE(level.Open());
  TraceLog events;
  for (int i = 0; i < 4; ++i) level.OnNeedle(i);
  level.app->Frame();
  int64_t hit = engine::Time::FrameCount();
  Vec3 start = level.At(level.Balloon(0));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(level.State(i).popping) << i;
    // Collider and picture go off in the hit frame itself, while the blast is shown in their
    // stead.
    EXPECT_FALSE(level.State(i).collider->Enabled());
    EXPECT_FALSE(level.State(i).spriteRenderer->Enabled());
    EXPECT_TRUE(level.State(i).blast->IsShown());
  }
  level.app->Frame(5);
  EXPECT_TRUE(level.State(0).blast->IsShown());
  EXPECT_EQ(level.At(level.Balloon(0)), start) << "the blast shows in place";
  level.app->Frame();  // 0.1 s after the hit
  EXPECT_FALSE(level.State(0).blast->IsShown());
  level.app->Frame(29);  // half way down
  // 5 + 1 + 29 = 35 frames after the hit. The fall's first step was in frame 6, so 30 of its 60
  // steps are done.
  EXPECT_NEAR(level.At(level.Balloon(0)).y, start.y - BalloonToWin::FallDistance / 2, 1e-3f);
  EXPECT_EQ(level.At(level.Balloon(0)).x, start.x);
  // Hit 36 frames after the others, so it is still falling when they are removed at 66 and keeps
  // the win open until 102.
  level.OnNeedle(4);
  level.app->Frame();
  int64_t lastHit = engine::Time::FrameCount();
  ASSERT_TRUE(level.State(4).popping);
  ASSERT_TRUE(level.app->FramesUntil([&] { return engine::Time::FrameCount() == hit + 65; }));
  ASSERT_NE(level.Balloon(0), nullptr);
  EXPECT_NEAR(level.At(level.Balloon(0)).y, start.y - BalloonToWin::FallDistance, 1e-5f);
  level.app->Frame();  // 1.1 s after the hit
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(level.Balloon(i), nullptr) << i;
    EXPECT_TRUE(level.State(i).removed);
  }
  EXPECT_FALSE(level.puzzle->IsWon()) << "the fifth balloon is still falling";
  ASSERT_TRUE(level.app->FramesUntil([&] { return engine::Time::FrameCount() == lastHit + 65; }));
  EXPECT_FALSE(level.puzzle->IsWon());
  EXPECT_NE(level.Balloon(4), nullptr);
  level.app->Frame();
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_EQ(level.Balloon(4), nullptr);
  EXPECT_EQ(events.Frames("sound", "win.wav"), std::vector<int64_t>{lastHit + 66});
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 6);
}

TEST(BalloonToWin, AfterTheWinTheHandCannotBeDragged) {
  Level level;
  ASSERT_TRUE(level.Open());
  for (int i = 0; i < 5; ++i) level.OnNeedle(i);
  // The win comes 66 frames after the hit, well inside the limit of 120.
  ASSERT_TRUE(level.app->FramesUntil([&] { return level.puzzle->IsWon(); }, 120));
  Vec3 before = level.At(level.hand);
  Vec2 at = level.HandScreen();
  level.Down(Via::Mouse, at);
  level.app->Frame();
  level.Move(Via::Mouse, at + Vec2(50, 120));
  level.app->Frame();
  EXPECT_FALSE(level.puzzle->IsDragging());
  EXPECT_EQ(level.At(level.hand), before);
}

TEST(BalloonToWin, WithNoBalloonsTheLevelIsNeverWon) {
  Level level;
  ASSERT_TRUE(level.Open());
  // Hides the scene's own puzzle, so that only the empty one answers the pointer.
  level.app->Find("Puzzle")->SetShown(false);
  SceneObject* host = SceneObject::Create("EmptyPuzzle");
  // Hidden while it is set up, so that the hand is in place before the puzzle wakes.
  host->SetShown(false);
  auto* empty = host->Add<BalloonToWin>();
  empty->hand = level.hand;
  host->SetShown(true);
  TraceLog events;
  Vec2 at = level.HandScreen();
  level.Down(Via::Touch, at);
  level.app->Frame();
  for (int i = 1; i <= 180; ++i) {
    level.Move(Via::Touch, at + Vec2(0, 3.0f * i));
    level.app->Frame();
  }
  // Shows that the puzzle is alive and was dragging throughout, so the missing win comes from its
  // empty balloon list.
  EXPECT_TRUE(empty->IsDragging());
  EXPECT_FALSE(empty->IsWon());
  EXPECT_TRUE(events.Frames("sound", "win.wav").empty());
}

TEST(BalloonToWin, AGrabbedHandKeepsItsOffsetUntilItIsLetGo) {
  enum class End { Up, Cancel };
  struct Case {
    Via via;
    End end;
  };
  for (const Case& c : {Case{Via::Mouse, End::Up}, Case{Via::Touch, End::Up}, Case{Via::Touch, End::Cancel}}) {
    SCOPED_TRACE(std::string(Name(c.via)) + (c.end == End::Cancel ? " cancelled" : ""));
    Level level;
    ASSERT_TRUE(level.Open());
    Vec3 start = level.At(level.hand);
    Vec2 grab = level.HandScreen() + Vec2(-30, 40);  // off centre, still on the hand
    level.Down(c.via, grab);
    level.app->Frame();
    // The press alone must not pull the hand's centre to the pointer.
    EXPECT_NEAR(glm::distance(level.At(level.hand), start), 0, 1e-5f);
    for (int i = 1; i <= 10; ++i) {
      level.Move(c.via, grab + Vec2(-8.0f * i, -6.0f * i));
      level.app->Frame();
    }
    // Down and to the left, where no balloon is hit: a burst would shake the camera under the pointer.
    Vec3 moved = level.At(level.hand);
    Vec3 pointer = Level::World(grab + Vec2(-80, -60));
    // From the grab point to the hand's centre, in world units. The hand must keep this distance
    // from the pointer through the whole drag.
    Vec3 offset = start - Level::World(grab);
    EXPECT_NEAR(moved.x, pointer.x + offset.x, 1e-4f);
    EXPECT_NEAR(moved.y, pointer.y + offset.y, 1e-4f);
    EXPECT_EQ(moved.z, start.z);
    if (c.end == End::Cancel)
      level.app->Touch(InputEvent::Type::TouchCancel, 500, 500);
    else
      level.Up(c.via, {500, 500});
    level.app->Frame();
    EXPECT_FALSE(level.puzzle->IsDragging());
    EXPECT_EQ(level.At(level.hand), moved) << "letting go elsewhere leaves the hand where it was";
  }
}

}  // namespace
