/*
 * Plays level 9 through simulated mouse and touch input, frame by frame, and checks the puzzle's
 * flags, the can's position and body, and the frames on which sounds play. A test builds a Level
 * and must call Open before it uses the object pointers. A press picks the can up and a drag
 * carries it; the release throws it if its box meets the scope's, and otherwise puts it back. A
 * thrown can falls under physics, wins when it meets the bin, and the win sound follows a second
 * later. Several tests move or resize objects after opening, to reach cases the level's own layout
 * does not give.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/levels/level_9/MoveToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelHands.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::MoveToWin;
using leveltest::TraceLog;
using leveltest::Via;

/// Level 9 as it ships, driven through the input pipeline.
struct Level : leveltest::Hands {
  // Null until Open fills them in. They point into the running scene, so the can's pointer is not
  // read again once Find no longer returns the can.
  MoveToWin* puzzle = nullptr;
  SceneObject* can = nullptr;
  SceneObject* scope = nullptr;
  SceneObject* bin = nullptr;

  // False if the puzzle or one of the three objects is not found, so the ASSERT_TRUE around it
  // ends the test before a null pointer is used.
  bool Open() {
    puzzle = leveltest::OpenLevel<MoveToWin>(*app, 9);
    can = app->Find("PopCan");
    scope = app->Find("Scope");
    bin = app->Find("TrashCan");
    return puzzle && can && scope && bin;
  }
  static Vec3 At(const SceneObject* o) { return o->GetTransform().Position(); }
  static engine::Bounds3 Box(const SceneObject* o) { return o->Get<engine::Collider>()->Bounds(); }
  engine::PhysicsBody* Body() const { return can->Get<engine::PhysicsBody>(); }
  /// Picks the can up at its centre, carries it to `to` and lets go there.
  void Carry(Via v, Vec2 to, bool release = true) { Drag(v, Screen(At(can)), to, release); }
};

TEST(MoveToWin, AReleaseOutsideTheScopePutsTheCanBackAsItWas) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    Vec3 start = Level::At(level.can);
    EXPECT_EQ(level.puzzle->StartPosition(), start);
    // Held rather than released, so that the can can be turned while it is still in hand.
    level.Carry(via, Level::Screen({-1.0f, 0.5f, 0}), false);
    ASSERT_TRUE(level.puzzle->IsDragging());
    level.can->GetTransform().SetRotation(engine::RotationZ(25));  // knocked askew on the way
    // at(0) throws when no pick-up sound was logged, which fails the test here.
    int64_t pickedUp = events.Frames("sound", "pickup.wav").at(0);
    level.Up(via, Level::Screen({-1.0f, 0.5f, 0}));
    level.app->Frame();
    EXPECT_FALSE(level.puzzle->IsDragging());
    EXPECT_FALSE(level.puzzle->IsThrown());
    EXPECT_EQ(Level::At(level.can), start);
    EXPECT_EQ(level.can->GetTransform().AngleZ(), 0);
    EXPECT_EQ(level.Body()->BodyType(), engine::BodyType::Kinematic);
    // Without a file name the log gives the frames of every sound, so the single pick-up has to be
    // the whole list.
    EXPECT_EQ(events.Frames("sound"), std::vector<int64_t>{pickedUp}) << "a release plays nothing";
    // It stays put, and can be picked up again.
    level.app->Seconds(0.5);
    EXPECT_EQ(Level::At(level.can), start);
    level.Down(via, Level::Screen(start));
    level.app->Frame();
    EXPECT_TRUE(level.puzzle->IsDragging());
  }
}

TEST(MoveToWin, AReleaseWithTheBoxesJustTouchingThrowsTheCan) {
  struct Case {
    const char* name;
    float scopeX;
    bool thrown;
  };
  // Exact binary sizes: the can spans x -1.75..-1.25 where it stands, the scope is 1 wide.
  const Case cases[] = {{"edges touch", -0.75f, true}, {"a hair apart", -0.75f + 1.0f / 1024, false}};
  // The can's right edge is at -1.5 + 0.25 = -1.25. A scope centred on -0.75 has its left edge at
  // -0.75 - 0.5 = -1.25, so the two touch. Moving it 1/1024 to the right opens a gap of just that
  // size, and no rounding blurs the two cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    level.can->GetTransform().SetLocalScale({1, 1, 1});
    level.can->Get<engine::BoxCollider>()->size = {0.5f, 1};
    level.scope->Get<engine::BoxCollider>()->size = {1, 1};
    level.scope->GetTransform().SetPosition({c.scopeX, Level::At(level.can).y, 0});
    // The edges worked out for the cases hold only while the can stands at this x.
    ASSERT_EQ(Level::At(level.can).x, -1.5f);
    // A tap: a touch is read as a drag step only once it rests or moves, so the can never moves.
    Vec2 at = Level::Screen(Level::At(level.can));
    level.Down(Via::Touch, at);
    level.app->Frame();
    level.Up(Via::Touch, at);
    level.app->Frame();
    EXPECT_EQ(level.puzzle->IsThrown(), c.thrown);
    EXPECT_EQ(level.Body()->BodyType(), c.thrown ? engine::BodyType::Dynamic : engine::BodyType::Kinematic);
  }
}

// One box is set back in depth per run while its x and y stay as they were. With the scope set
// back, the release counts as outside and the can returns to its start; with the bin set back, the
// throw succeeds but the fall never meets the bin.
TEST(MoveToWin, BoxesAtDifferentDepthsNeverMeet) {
  for (bool deepScope : {true, false}) {
    SCOPED_TRACE(deepScope ? "scope behind the can" : "bin behind the can");
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    SceneObject* moved = deepScope ? level.scope : level.bin;
    Vec3 p = Level::At(moved);
    moved->GetTransform().SetPosition({p.x, p.y, 0.5f});
    level.Carry(Via::Mouse, Level::Screen(Level::At(level.scope)));
    EXPECT_EQ(level.puzzle->IsThrown(), !deepScope);
    if (deepScope) {
      EXPECT_EQ(Level::At(level.can), level.puzzle->StartPosition());
      continue;
    }
    level.app->Seconds(3);
    EXPECT_FALSE(level.puzzle->IsWon());
    EXPECT_LT(Level::At(level.can).y, Level::Box(level.bin).Min().y) << "it fell through the bin";
    // This sound belongs to meeting the bin, not to letting go, so a throw that misses leaves it
    // unplayed.
    EXPECT_TRUE(events.Frames("sound", "throw.wav").empty());
  }
}

TEST(MoveToWin, AThrownCanFallsStraightFromRestAndWinsASecondAfterItMeetsTheBin) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    level.Carry(via, Level::Screen(Level::At(level.scope)));
    ASSERT_TRUE(level.puzzle->IsThrown());
    EXPECT_EQ(level.Body()->BodyType(), engine::BodyType::Dynamic);
    // These locks are why the loop below can compare x and the angle exactly, without a tolerance.
    EXPECT_EQ(level.Body()->Locks(), engine::PhysicsBody::LockX | engine::PhysicsBody::LockRotation);
    Vec3 released = Level::At(level.can);
    float g = std::abs(engine::PhysicsWorld::Gravity().y * level.Body()->GravityScale());
    float lastY = released.y;
    int64_t met = -1;
    // At most two seconds of 60 frames each; if the can is still there after that, met stays -1
    // and the check below the loop fails.
    for (int frame = 1; frame <= 120; ++frame) {
      if (frame == 10) {
        // No input is read once the can is on its way.
        level.Down(via, Level::Screen(Level::At(level.can)));
      }
      level.app->Frame();
      // Leave before the can's pointer is read again further down.
      if (!level.app->Find("PopCan")) {
        met = engine::Time::FrameCount();
        break;
      }
      Vec3 now = Level::At(level.can);
      ASSERT_EQ(now.x, released.x) << "frame " << frame;
      ASSERT_EQ(level.can->GetTransform().AngleZ(), 0) << "frame " << frame;
      // Equal heights are allowed: a frame of 1/60 s is shorter than a 0.02 s physics step, so a
      // frame can pass without the can moving.
      ASSERT_LE(now.y, lastY) << "frame " << frame;
      // From rest under gravity alone (the physics runs in 0.02 s steps).
      float t = frame / 60.0f + engine::Time::PhysicsStep;
      // An upper limit that a push downwards at release would break. The extra step in t allows
      // for physics running up to one step ahead of the frame: frame 30 gives t = 0.5 + 0.02 =
      // 0.52, so a fall of at most 0.1352 g.
      ASSERT_LE(released.y - now.y, 0.5f * g * t * t + 1e-3f) << "frame " << frame;
      EXPECT_FALSE(level.puzzle->IsWon());
      EXPECT_FALSE(level.puzzle->IsDragging());
      lastY = now.y;
    }
    ASSERT_GT(met, 0) << "the can never reached the bin";
    EXPECT_GT(lastY - 0.5f, Level::Box(level.bin).Max().y) << "the frame before, the can was still above the bin";
    EXPECT_TRUE(level.puzzle->IsWon());
    EXPECT_EQ(events.Frames("sound", "throw.wav"), std::vector<int64_t>{met});
    EXPECT_EQ(events.Frames("sound", "pickup.wav").size(), 1u);
    // Counted from the meeting: if met is 100, the win sound must be missing through frame 159 and
    // play on 160.
    level.app->Frame(59);
    EXPECT_TRUE(events.Frames("sound", "win.wav").empty());
    level.app->Frame();
    EXPECT_EQ(events.Frames("sound", "win.wav"), std::vector<int64_t>{met + 60});
    EXPECT_EQ(events.Frames("sound", "throw.wav").size(), 1u);
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 9);
  }
}

TEST(MoveToWin, FromAnyCornerOfTheScopeTheCanDropsIntoTheBin) {
  for (Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{corner.x, corner.y}));
    Level level;
    ASSERT_TRUE(level.Open());
    // The can's box just inside the reach of the scope's box, two pixels short of its edge.
    Vec3 reach = Level::Box(level.scope).extents + Level::Box(level.can).extents - Vec3(0.02f, 0.02f, 0);
    // The signs in corner pick the side: (-1, 1) puts the can to the left of the scope's centre
    // and above it.
    Vec3 target = Level::At(level.scope) + Vec3(corner.x * reach.x, corner.y * reach.y, 0);
    level.Carry(Via::Mouse, Level::Screen(target));
    ASSERT_TRUE(level.puzzle->IsThrown());
    // The fall keeps its x, so this fails if the scope reaches so far sideways that a can released
    // at its edge would miss the bin.
    EXPECT_TRUE(level.app->FramesUntil([&] { return level.puzzle->IsWon(); }, 120));
  }
}

TEST(MoveToWin, ACanDroppedBesideTheBinKeepsFallingAndTheLevelStaysUnwon) {
  Level level;
  ASSERT_TRUE(level.Open());
  TraceLog events;
  level.scope->GetTransform().SetPosition({-1.5f, 1.0f, 0});  // no longer above the bin
  level.Carry(Via::Touch, Level::Screen(Level::At(level.scope)));
  ASSERT_TRUE(level.puzzle->IsThrown());
  float x = Level::At(level.can).x;
  level.app->Seconds(2);
  float y = Level::At(level.can).y;
  EXPECT_LT(y, engine::Camera::Main()->ViewToWorld({0, 0, 10}).y - 5);
  // A second look, later on, tells a can that is still falling from one that has come to rest far
  // below.
  level.app->Seconds(1);
  EXPECT_LT(Level::At(level.can).y, y) << "still falling";
  EXPECT_EQ(Level::At(level.can).x, x);
  EXPECT_FALSE(level.puzzle->IsWon());
  EXPECT_TRUE(events.Frames("sound", "throw.wav").empty());
  EXPECT_TRUE(events.Frames("sound", "win.wav").empty());
}

TEST(MoveToWin, DraggingMovesOnlyXAndYAndKeepsTheGrabOffset) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    Vec3 p = Level::At(level.can);
    // A depth other than zero shows whether dragging overwrites z; 0.375 is exact in binary, so it
    // can be compared for equality at the end.
    level.can->GetTransform().SetPosition({p.x, p.y, 0.375f});
    Vec3 start = Level::At(level.can);
    Vec2 grab = Level::Screen(start) + Vec2(12, -30);  // off centre, on the can
    level.Down(via, grab);
    level.app->Frame();
    EXPECT_EQ(events.Frames("sound", "pickup.wav"), std::vector<int64_t>{engine::Time::FrameCount()});
    // The mouse's press frame is also a drag step, at the same point: the can stays put.
    EXPECT_NEAR(glm::distance(Level::At(level.can), start), 0, 1e-5f);
    for (int i = 1; i <= 12; ++i) {
      level.Move(via, grab + Vec2(5.0f * i, 20.0f * i));
      level.app->Frame();
    }
    Vec3 now = Level::At(level.can);
    Vec3 pointer = Level::World(grab + Vec2(60, 240));
    // The gap between can and pointer at the press must last the whole drag: with a gap of 0.1 in
    // x, a pointer at 2 means a can at 2.1.
    Vec3 offset = start - Level::World(grab);
    EXPECT_NEAR(now.x, pointer.x + offset.x, 1e-4f);
    EXPECT_NEAR(now.y, pointer.y + offset.y, 1e-4f);
    EXPECT_EQ(now.z, 0.375f);
    EXPECT_EQ(events.Frames("sound").size(), 1u);
  }
}

}  // namespace
