#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestApp.h"

namespace {

using engine::PhysicsWorld;

TEST(PhysicsWorld, AdvanceRunsFixedStepsAndDropsAStall) {
  test::TestApp app;
  const float h = engine::Time::PhysicsStep;
  struct Case {
    float seconds;
    int steps;
  };
  // Time left over carries into the next call, except beyond the per-frame limit.
  const std::vector<Case> sequence = {
      {0.5f * h, 0}, {0.5f * h, 1}, {2.5f * h, 2}, {0.5f * h, 1}, {20 * h, PhysicsWorld::MaxStepsPerFrame},
      {0.5f * h, 0},
  };
  for (size_t i = 0; i < sequence.size(); ++i)
    EXPECT_EQ(PhysicsWorld::Advance(sequence[i].seconds), sequence[i].steps) << "call " << i;
  EXPECT_EQ(PhysicsWorld::Advance(0), 0);
  EXPECT_EQ(PhysicsWorld::Advance(-1), 0);
}

// The inner scope ends the first app, so the second starts after gravity was changed.
TEST(PhysicsWorld, GravityPullsEveryBodyAndANewRunRestoresIt) {
  {
    test::TestApp app;
    EXPECT_EQ(PhysicsWorld::Gravity(), engine::Vec2(0, -9.81f));
    engine::SceneObject* o = engine::SceneObject::Create("o");
    o->Add<engine::PhysicsBody>();
    app.Frame(30);
    PhysicsWorld::SetGravity({4, 0});
    engine::Vec3 before = o->GetTransform().Position();
    app.Seconds(1);
    engine::Vec3 after = o->GetTransform().Position();
    EXPECT_GT(after.x - before.x, 1.5f);
  }
  test::TestApp next;
  EXPECT_EQ(PhysicsWorld::Gravity(), engine::Vec2(0, -9.81f));
}

// At 60 frames a second the world steps in 50 of every 60 frames, never twice in one, and a body
// falls as fifty steps of 0.02 s make it fall: each step adds g h to the speed, then moves by it,
// so n steps cover n h v + g h^2 n(n+1)/2 (60 steps of 1/60 s fall 0.3 % less).
TEST(PhysicsWorld, FramesRunFiftyStepsASecond) {
  test::TestApp app;  // 1/60 s frames
  engine::SceneObject* o = engine::SceneObject::Create("o");
  auto* body = o->Add<engine::PhysicsBody>();
  app.Frame();
  const float start = o->GetTransform().Position().y, speed = body->Velocity().y;
  float last = start;
  int moved = 0, still = 0;
  for (int frame = 0; frame < 60; ++frame) {
    app.Frame();
    const float y = o->GetTransform().Position().y;
    (y != last ? moved : still) += 1;
    last = y;
  }
  EXPECT_EQ(moved, 50);
  EXPECT_EQ(still, 10);
  const double h = engine::Time::PhysicsStep, g = PhysicsWorld::Gravity().y, n = 50;
  EXPECT_NEAR(last - start, n * h * speed + g * h * h * n * (n + 1) / 2, 1e-3);
}

}  // namespace
