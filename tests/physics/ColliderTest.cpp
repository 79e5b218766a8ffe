/*
 * Checks how colliders report their bounds, answer point queries, follow changes to their objects
 * and hold up falling boxes. Each test builds a small scene inside its own TestApp, either through
 * MakeBox and MakeFallingBox or by hand. The geometry tests compare what a collider answers
 * straight after setup with figures worked out by hand. The simulation tests step the app by
 * frames or seconds and then read where the bodies ended up. The last one turns a box's world
 * placement into pixels through a camera.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/TreeDump.h"
#include "physics/PhysicsSupport.h"
#include "support/TestApp.h"

namespace {

using engine::Bounds3;
using engine::Collider;
using engine::PhysicsBody;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using physics_test::MakeBox;
using physics_test::MakeFallingBox;

// Compares each component within 1e-5, for results that pass through a turn by a general angle or
// through the physics world, where exact equality could fail on rounding.
void ExpectVec3Near(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The expected answers come from half sizes: A reaches x = 1. A 2 x 2 box turned 45 degrees at x =
// 2.4 reaches back to 2.4 - 1.414 = 0.986 and meets it, while a 1 x 1 box at 2.5 reaches only
// 1.793. Touching counts as meeting. Boxes are flat in z, so two with different z do not meet
// however much they overlap in x and y.
TEST(PhysicsCollider, BoundsIntersectWhenTheyMeetOnEveryAxis) {
  struct Case {
    const char* name;
    Vec3 positionB;
    Vec2 sizeB;
    float angleB;
    bool meet;
  };
  // A is a 2 x 2 box at the origin.
  const std::vector<Case> cases = {
      {"overlapping", {1, 1, 0}, {2, 2}, 0, true},
      {"touching edges", {2, 0, 0}, {2, 2}, 0, true},
      {"touching corners", {-2, 2, 0}, {2, 2}, 0, true},
      {"a hair apart", {2.001f, 0, 0}, {2, 2}, 0, false},
      {"apart in y", {0, 3, 0}, {2, 2}, 0, false},
      {"inside", {0.2f, 0.1f, 0}, {0.5f, 0.5f}, 0, true},
      {"quarter turn touching", {2, 0, 0}, {4, 2}, 90, true},
      {"turned corner reaching", {2.4f, 0, 0}, {2, 2}, 45, true},  // half diagonal 1.414
      {"turned corner short", {2.5f, 0, 0}, {1, 1}, 45, false},
      {"same place, other z", {0, 0, 1}, {2, 2}, 0, false},
      {"touching, other z", {2, 0, -0.5f}, {2, 2}, 0, false},
  };
  test::TestApp app;
  SceneObject* a = MakeBox("a", {0, 0, 0}, {2, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* b = MakeBox("b", c.positionB, c.sizeB, c.angleB);
    Bounds3 boundsA = a->Get<Collider>()->Bounds();
    Bounds3 boundsB = b->Get<Collider>()->Bounds();
    EXPECT_EQ(Collider::BoundsIntersect(boundsA, boundsB), c.meet);
    // The answer must not depend on which bounds come first.
    EXPECT_EQ(Collider::BoundsIntersect(boundsB, boundsA), c.meet);
    SceneObject::Destroy(b);
    app.Frame();
  }
}

TEST(PhysicsCollider, BoundsFollowOffsetScaleAndRotation) {
  test::TestApp app;
  SceneObject* parent = SceneObject::Create("parent");
  parent->GetTransform().SetLocalScale({2, 2, 1});
  SceneObject* o = SceneObject::Create("o", parent);
  o->GetTransform().SetPosition({3, 4, 7});
  o->GetTransform().SetRotation(engine::RotationZ(90));
  auto* box = o->Add<engine::BoxCollider>();
  box->size = {2, 1};
  box->offset = {1, 0};
  // Offset (1, 0) scales to (2, 0) and turns to (0, 2); the 4 x 2 box turns to 2 x 4.
  // Quarter turns are exact, so boxes laid edge to edge touch rather than miss by a rounding.
  Bounds3 b = box->Bounds();
  // The centre is the position plus the turned offset: (3, 4) + (0, 2) = (3, 6). The object's z of
  // 7 is carried through, and the z extent stays 0.
  EXPECT_EQ(b.center, Vec3(3, 6, 7));
  EXPECT_EQ(b.extents, Vec3(1, 2, 0));
  EXPECT_EQ(b.Min(), Vec3(2, 4, 7));
  EXPECT_EQ(b.Max(), Vec3(4, 8, 7));

  SceneObject* ball = SceneObject::Create("ball");
  ball->GetTransform().SetPosition({-1, 0, 2});
  ball->GetTransform().SetLocalScale({1, 3, 1});
  ball->GetTransform().SetRotation(engine::RotationZ(30));
  auto* circle = ball->Add<engine::CircleCollider>();
  circle->radius = 0.5f;
  Bounds3 c = circle->Bounds();
  ExpectVec3Near(c.center, {-1, 0, 2});
  // A circle stays round under uneven scale by taking the larger factor: 0.5 * 3 = 1.5 on both
  // axes. The turn of 30 degrees makes no difference.
  ExpectVec3Near(c.extents, {1.5f, 1.5f, 0});
}

TEST(PhysicsCollider, ContainsIsExactForTurnedShapes) {
  test::TestApp app;
  // A 4 x 1 box turned 30 degrees, at (1, 1), scaled 2 on its own x axis: 8 x 1 along 30°.
  SceneObject* o = MakeBox("plank", {1, 1, 0}, {4, 1}, 30);
  o->GetTransform().SetLocalScale({2, 1, 1});
  auto* plank = o->Get<Collider>();
  SceneObject* b = SceneObject::Create("ball");
  b->GetTransform().SetPosition({-6, 0, 0});
  auto* ball = b->Add<engine::CircleCollider>();
  ball->radius = 1;
  ball->offset = {0, 1};
  const float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));
  // Maps plank coordinates to world ones: u runs along its length and v across it, both measured
  // from its centre at (1, 1). The plank covers u from -4 to 4 and v from -0.5 to 0.5, so
  // along(3.9f, 0) is just inside and along(4.1f, 0) just outside.
  auto along = [&](float u, float v) { return Vec2(1 + c * u - s * v, 1 + s * u + c * v); };
  struct Case {
    const char* name;
    Vec2 point;
    Collider* expected;
  };
  // One pointer gives the answer for both shapes, as they do not overlap; nullptr means that
  // neither holds the point. The ball's offset puts its centre at (-6, 1), so (-6.8, 1.8) is about
  // 1.13 away and misses its radius of 1.
  const std::vector<Case> cases = {
      {"centre", {1, 1}, plank},
      {"near the far end", along(3.9f, 0), plank},
      {"past the far end", along(4.1f, 0), nullptr},
      {"near the long edge", along(0, 0.49f), plank},
      {"past the long edge", along(0, 0.51f), nullptr},
      // Inside the plank's axis-aligned bounds, outside the plank.
      {"in the bounds only", along(3.0f, 0.8f), nullptr},
      {"ball centre", {-6, 1}, ball},
      {"ball rim", {-6, 1.99f}, ball},
      {"beside the ball", {-6.8f, 1.8f}, nullptr},
  };
  Bounds3 bounds = plank->Bounds();
  // Index 5 is the "in the bounds only" case, so this must change if the table is reordered. It
  // proves that the point, about (3.20, 3.19), is under the bounds' maximum of about (4.71, 3.43);
  // otherwise the case would not tell an exact test from a bounds test.
  ASSERT_TRUE(cases[5].point.x <= bounds.Max().x && cases[5].point.y <= bounds.Max().y);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(plank->Contains(k.point), k.expected == plank);
    EXPECT_EQ(ball->Contains(k.point), k.expected == ball);
    // The physics world agrees with the collider's own answer.
    EXPECT_EQ(engine::PhysicsWorld::ColliderAt(k.point), k.expected);
  }
}

TEST(PhysicsCollider, SyncNowTakesUpAMoveAtOnce) {
  test::TestApp app;
  SceneObject* wall = MakeBox("wall", {0, 0, 0}, {1, 1});
  PhysicsBody* crate = MakeFallingBox("crate", {10, 0, 0}, {1, 1});
  app.Frame();
  auto* wallCollider = wall->Get<Collider>();
  auto* crateCollider = crate->Owner()->Get<Collider>();
  // Read after the frame, since the crate may already have moved from its starting point. The old
  // place is queried below and must be empty.
  Vec3 crateAt = crate->GetTransform().Position();

  wall->GetTransform().SetPosition({5, 0, 0});
  wall->GetTransform().SetLocalScale({2, 2, 1});
  crate->GetTransform().SetPosition({-5, 3, 0});
  // No frame runs between the moves and the queries, so this call alone has to bring the new poses
  // and the new scale into the world.
  engine::PhysicsWorld::SyncNow();
  ExpectVec3Near(wallCollider->Bounds().center, {5, 0, 0});
  ExpectVec3Near(wallCollider->Bounds().extents, {1, 1, 0});
  ExpectVec3Near(crateCollider->Bounds().center, {-5, 3, 0});
  EXPECT_EQ(engine::PhysicsWorld::ColliderAt({5.9f, 0.9f}), wallCollider);  // the larger shape
  EXPECT_EQ(engine::PhysicsWorld::ColliderAt({0, 0}), nullptr);
  EXPECT_EQ(engine::PhysicsWorld::ColliderAt({-5, 3}), crateCollider);
  EXPECT_EQ(engine::PhysicsWorld::ColliderAt({crateAt.x, crateAt.y}), nullptr);
  // The crate falls on from where it was put.
  app.Frame(3);
  EXPECT_NEAR(crate->GetTransform().Position().x, -5, 1e-5f);
  EXPECT_LT(crate->GetTransform().Position().y, 3);
}

TEST(PhysicsCollider, FloorHoldsABoxUnlessItIsASensorOrDisabled) {
  enum class Floor { Solid, Trigger, Disabled };
  struct Case {
    const char* name;
    Floor floor;
    bool holds;
  };
  const std::vector<Case> cases = {
      {"solid", Floor::Solid, true},
      {"trigger", Floor::Trigger, false},
      {"disabled", Floor::Disabled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp app;
    auto* floor = MakeBox("floor", {0, 0, 0}, {10, 1})->Get<Collider>();
    // A trigger lets the box through but still answers Contains and ColliderAt, whereas a disabled
    // floor does neither.
    floor->sensor = c.floor == Floor::Trigger;
    if (c.floor == Floor::Disabled) floor->SetEnabled(false);
    PhysicsBody* box = MakeFallingBox("box", {0, 3, 0}, {1, 1});
    app.Seconds(2);
    float y = box->GetTransform().Position().y;
    if (c.holds) {
      EXPECT_NEAR(y, 1.0f, 0.02f);   // half the floor plus half the box
      EXPECT_FALSE(box->IsAwake());  // and it came to rest there
    } else {
      EXPECT_LT(y, -5.0f);
    }
    EXPECT_EQ(floor->Contains({0, 0}), c.floor != Floor::Disabled);
    EXPECT_EQ(engine::PhysicsWorld::ColliderAt({4.9f, 0}), c.floor != Floor::Disabled ? floor : nullptr);
  }
}

TEST(PhysicsCollider, RemovedSupportLetsRestingBoxesFall) {
  // Boxes asleep on a board must wake when the board goes or when a new shape appears under them.
  test::TestApp app;
  auto* board = MakeBox("board", {0, 0, 0}, {4, 0.5f})->Get<Collider>();
  MakeBox("ground", {0, -10, 0}, {20, 1});
  PhysicsBody* box = MakeFallingBox("box", {0, 1, 0}, {1, 1});
  app.Seconds(2);
  // The box has to be asleep here, or its later fall would not show that losing the board wakes
  // it.
  ASSERT_FALSE(box->IsAwake());
  board->SetEnabled(false);
  app.Seconds(2);
  // The ground's top is at -9.5, and half the box adds 0.5.
  EXPECT_NEAR(box->GetTransform().Position().y, -9.0f, 0.02f);
  ASSERT_FALSE(box->IsAwake());
  // A shape moved by hand into a sleeping box pushes it out.
  SceneObject* wedge = MakeBox("wedge", {0, -20, 0}, {1, 1});
  app.Frame();
  // Both boxes are 1 wide, so with centres 0.6 apart they overlap by 0.4. The wedge has no body
  // and stays put, so the box has to give way to about x = -0.4; the check at -0.3 leaves some
  // slack.
  wedge->GetTransform().SetPosition({0.6f, -9.0f, 0});
  app.Seconds(1);
  EXPECT_LT(box->GetTransform().Position().x, -0.3f);
}

TEST(PhysicsCollider, ChangedSizeIsTakenUp) {
  test::TestApp app;
  MakeBox("floor", {0, 0, 0}, {10, 1});
  PhysicsBody* box = MakeFallingBox("box", {0, 3, 0}, {1, 1});
  app.Seconds(2);
  auto* collider = box->Owner()->Get<engine::BoxCollider>();
  // The box rests at y = 1 when it grows, so its lower edge drops to -0.5, one unit into the
  // floor, and it has to be pushed up to come to rest again.
  collider->size = {1, 3};
  app.Seconds(1);
  EXPECT_NEAR(box->GetTransform().Position().y, 2.0f, 0.03f);  // half the floor plus half the taller box
  EXPECT_NEAR(collider->Bounds().extents.y, 1.5f, 1e-3f);
}

TEST(PhysicsCollider, ReportsItsScreenRectangle) {
  test::TestApp app;
  SceneObject* cam = SceneObject::Create("Camera");
  cam->GetTransform().SetPosition({0, 0, -10});
  cam->Add<engine::Camera>()->halfHeight = 5;
  MakeBox("box", {1, 2, 0}, {2, 1});
  // Ten world units span the screen height.
  float pixels = engine::Screen::Height() / 10.0f;
  float x = 0, y = 0;
  ASSERT_TRUE(app.ScreenCentre("box", x, y));
  // With a screen 720 high, a unit is 72 pixels, so the box's centre lies 72 right of the middle
  // and 144 from it in y, and its rectangle is 144 x 72. Screen y grows in the same direction as
  // world y.
  EXPECT_NEAR(x, engine::Screen::Width() / 2.0f + 1 * pixels, 1e-3f);
  EXPECT_NEAR(y, engine::Screen::Height() / 2.0f + 2 * pixels, 1e-3f);
  engine::ObjectReport report = engine::TreeDump::ReportOf(*app.Find("box"));
  ASSERT_TRUE(report.rect);
  EXPECT_NEAR(report.rect->width, 2 * pixels, 1e-3f);
  EXPECT_NEAR(report.rect->height, 1 * pixels, 1e-3f);
}

}  // namespace
