/*
 * Checks the clock and the gravity of the physics world. Advance is first called directly with
 * chosen times, then the app's frames drive it and a body's path shows the result.
 */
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

TEST(PhysicsWorld, FramesRunFiftyStepsASecond) {
  test::TestApp app;
  engine::SceneObject* o = engine::SceneObject::Create("o");
  auto* body = o->Add<engine::PhysicsBody>();
  body->SetGravityScale(0);
  body->SetVelocity({1, 0});
  app.Seconds(2);
  EXPECT_NEAR(o->GetTransform().Position().x, 2.0f, 1e-3f);
}

}  // namespace
