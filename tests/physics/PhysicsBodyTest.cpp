/*
 * Checks how a physics body moves, joins and leaves the world, and passes its pose to and from its
 * object's transform. Most tests make a box with a body, change it through setters or its
 * transform, run frames and compare the pose with a figure from plain mechanics. Sixty frames make
 * one second. Others count the world's bodies around hiding, destroying or copying an object,
 * always against a count taken earlier in the same test. The field tests go through the type
 * registry instead, the way named scene values are read into a component.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/SceneValue.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "physics/PhysicsSupport.h"
#include "support/TestApp.h"

namespace {

using engine::BodyType;
using engine::PhysicsBody;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using physics_test::MakeBox;
using physics_test::MakeFallingBox;

// The size of gravity without its sign, as the expected drops count downwards.
constexpr float G = 9.81f;

TEST(PhysicsBody, FallsByTypeAndGravityScale) {
  struct Case {
    const char* name;
    BodyType type;
    float gravityScale;
    // Positive means down, so the rising body has a negative drop: at scale -0.5 it climbs 0.25 *
    // 9.81 = 2.45 units.
    float expectedDrop;  // after one second
  };
  const std::vector<Case> cases = {
      {"dynamic", BodyType::Dynamic, 1, 0.5f * G},
      {"weightless", BodyType::Dynamic, 0, 0},
      {"rising", BodyType::Dynamic, -0.5f, -0.25f * G},
      {"kinematic", BodyType::Kinematic, 1, 0},
      {"static", BodyType::Static, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp app;
    SceneObject* o = SceneObject::Create("o");
    o->GetTransform().SetPosition({1, 2, 3});
    auto* body = o->Add<PhysicsBody>();
    body->SetBodyType(c.type);
    body->SetGravityScale(c.gravityScale);
    app.Frame(60);
    Vec3 p = o->GetTransform().Position();
    // Fixed steps integrate a little ahead of the exact curve; 2 % covers that.
    EXPECT_NEAR(2 - p.y, c.expectedDrop, 0.02f * G + 1e-5f);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 3);  // the world is flat: z is the object's own
    // After one second from rest the speed g * t is twice the distance g * t * t / 2, and the sign
    // turns because a drop is positive. The dynamic case falls 4.905 units and ends at -9.81; the
    // cases that stay put give 0.
    EXPECT_NEAR(body->Velocity().y, -2 * c.expectedDrop, 0.01f);
  }
}

// The transform leads and the body follows. The last position is compared exactly, so the physics
// must not write a slightly different pose back over the one that was set.
TEST(PhysicsBody, KinematicBodyFollowsItsTransformExactly) {
  test::TestApp app;
  SceneObject* o = MakeBox("paddle", {0, 0, 0}, {1, 1});
  auto* body = o->Add<PhysicsBody>();
  body->SetBodyType(BodyType::Kinematic);
  for (int i = 1; i <= 30; ++i) {
    o->GetTransform().SetPosition({0.1f * i, 0.05f * i, 0});
    app.Frame();
  }
  EXPECT_EQ(o->GetTransform().Position(), Vec3(3.0f, 1.5f, 0));
  // Box2D has it there too: a world query finds it at the new place only.
  EXPECT_EQ(engine::PhysicsWorld::ColliderAt({3.0f, 1.5f}), o->Get<engine::Collider>());
  EXPECT_EQ(engine::PhysicsWorld::ColliderAt({0, 0}), nullptr);
}

TEST(PhysicsBody, ConstraintsHoldTheirAxesThroughContacts) {
  // A tilted box dropped on a slope: unheld it slides and turns; frozen axes stay put.
  struct Case {
    const char* name;
    unsigned flags;
  };
  const std::vector<Case> cases = {
      {"free", 0},
      {"x", PhysicsBody::LockX},
      {"rotation", PhysicsBody::LockRotation},
      {"x and rotation", PhysicsBody::LockX | PhysicsBody::LockRotation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp app;
    MakeBox("slope", {0, 0, 0}, {20, 1}, 20);
    PhysicsBody* box = MakeFallingBox("box", {0, 2, 0}, {1, 1}, 10);
    // Set before the locks, so holding x must also stop a speed the body already has.
    box->SetVelocity({2, 0});
    box->SetLocks(c.flags);
    EXPECT_EQ(box->Locks(), c.flags);
    Vec3 start = box->GetTransform().Position();
    float startAngle = box->GetTransform().AngleZ();
    app.Frame(120);
    Vec3 p = box->GetTransform().Position();
    float angle = box->GetTransform().AngleZ();
    // Each lock is its own bit and is judged by itself, so the combined case has to pass both held
    // checks.
    bool heldX = (c.flags & PhysicsBody::LockX) != 0;
    bool heldRotation = (c.flags & PhysicsBody::LockRotation) != 0;
    // The held x is compared exactly: contact with the slope must not shift it by even a rounding.
    if (heldX)
      EXPECT_EQ(p.x, start.x);
    else
      EXPECT_GT(std::abs(p.x - start.x), 0.5f);
    if (heldRotation)
      EXPECT_NEAR(angle, startAngle, 1e-3f);
    else
      EXPECT_GT(std::abs(angle - startAngle), 5.0f);
    EXPECT_LT(p.y, start.y - 0.5f);  // it fell onto the slope either way
    // Without the slope, the 120 frames of free fall would end near 2 - 0.5 * 9.81 * 4 = -17.6.
    EXPECT_GT(p.y, -1.0f);           // and did not fall through it
  }
}

// With both axes locked, neither the speed nor gravity may move the body, yet a position set by
// hand must be kept and not pulled back to the old one.
TEST(PhysicsBody, RemovingConstraintsLetsTheBodyGo) {
  test::TestApp app;
  SceneObject* o = SceneObject::Create("o");
  auto* body = o->Add<PhysicsBody>();
  body->SetLocks(PhysicsBody::LockX | PhysicsBody::LockY);
  body->SetVelocity({1, 1});
  app.Frame(30);
  EXPECT_EQ(o->GetTransform().Position(), Vec3(0, 0, 0));
  // Moved by hand, it is held at the new place.
  o->GetTransform().SetPosition({2, 1, 0});
  app.Frame(30);
  EXPECT_EQ(o->GetTransform().Position(), Vec3(2, 1, 0));
  body->ClearLocks();
  EXPECT_EQ(body->Locks(), 0u);
  body->SetVelocity({1, 0});
  app.Frame(30);
  // Half a second at speed 1 leads to about x = 2.5, and gravity, no longer held off, takes y from
  // 1 to about -0.2.
  EXPECT_GT(o->GetTransform().Position().x, 2.3f);
  EXPECT_LT(o->GetTransform().Position().y, 0.5f);
}

// Hiding the object takes its body out at once and showing it puts it back at once: the counts and
// the speed are checked with no frame between. The body must keep its speed itself while it is out
// of the world.
TEST(PhysicsBody, InactiveObjectsBodyStaysOutOfTheWorld) {
  test::TestApp app;
  PhysicsBody* body = MakeFallingBox("box", {0, 10, 0}, {1, 1});
  SceneObject* o = body->Owner();
  int count = engine::PhysicsWorld::BodyCount();
  app.Frame(20);
  float speed = body->Velocity().y;
  o->SetShown(false);
  EXPECT_EQ(engine::PhysicsWorld::BodyCount(), count - 1);
  Vec3 held = o->GetTransform().Position();
  app.Frame(60);
  EXPECT_EQ(o->GetTransform().Position(), held);
  // Back in the world it carries on from where and how fast it was.
  o->SetShown(true);
  EXPECT_EQ(engine::PhysicsWorld::BodyCount(), count);
  EXPECT_FLOAT_EQ(body->Velocity().y, speed);
  app.Frame(10);
  EXPECT_LT(o->GetTransform().Position().y, held.y);
}

TEST(PhysicsBody, DestroyedObjectsBodyLeavesTheWorld) {
  test::TestApp app;
  PhysicsBody* doomed = MakeFallingBox("doomed", {0, 5, 0}, {1, 1});
  PhysicsBody* other = MakeFallingBox("other", {3, 5, 0}, {1, 1});
  SceneObject* child = SceneObject::Create("child", doomed->Owner());
  child->Add<PhysicsBody>();
  int count = engine::PhysicsWorld::BodyCount();
  app.Frame(5);
  SceneObject::Destroy(doomed->Owner());
  app.Frame(30);
  // Two bodies go, since destroying the object takes its child and the child's body with it.
  EXPECT_EQ(engine::PhysicsWorld::BodyCount(), count - 2);
  // A collider left behind without its body would stay here as a static shape and be found.
  EXPECT_EQ(engine::PhysicsWorld::ColliderAt({0, 5}), nullptr);
  // The other box must go on falling undisturbed: 35 frames take it down about 1.7 units from 5.
  EXPECT_LT(other->GetTransform().Position().y, 4.0f);
}

TEST(PhysicsBody, DestroyedBodyLeavesItsColliderAsAStaticShape) {
  test::TestApp app;
  PhysicsBody* body = MakeFallingBox("box", {0, 5, 0}, {1, 1});
  SceneObject* o = body->Owner();
  auto* collider = o->Get<engine::Collider>();
  EXPECT_EQ(collider->Body(), body);
  app.Frame(10);
  // Destroys the component only; the object and its collider live on.
  SceneObject::Destroy(body);
  app.Frame();
  // Read after a further frame, so that standing still is measured from when the body is gone.
  Vec3 p = o->GetTransform().Position();
  app.Frame(30);
  EXPECT_EQ(o->GetTransform().Position(), p);
  EXPECT_EQ(collider->Body(), nullptr);
  EXPECT_EQ(engine::PhysicsWorld::ColliderAt({p.x, p.y}), collider);
}

// The link between the two has to be there as soon as the second one is added, before any frame.
// No size is set, so the resting height of 1 also relies on the default box being one unit high.
TEST(PhysicsBody, ColliderJoinsItsBodyWhicheverComesFirst) {
  for (bool colliderFirst : {true, false}) {
    SCOPED_TRACE(colliderFirst ? "collider first" : "body first");
    test::TestApp app;
    MakeBox("floor", {0, 0, 0}, {10, 1});
    SceneObject* o = SceneObject::Create("box");
    o->GetTransform().SetPosition({0, 3, 0});
    engine::BoxCollider* collider = nullptr;
    PhysicsBody* body = nullptr;
    if (colliderFirst) collider = o->Add<engine::BoxCollider>();
    body = o->Add<PhysicsBody>();
    if (!colliderFirst) collider = o->Add<engine::BoxCollider>();
    EXPECT_EQ(collider->Body(), body);
    app.Seconds(2);
    // It fell as one piece and rests on the floor (half the floor plus half the box).
    EXPECT_NEAR(o->GetTransform().Position().y, 1.0f, 0.02f);
  }
}

TEST(PhysicsBody, ReparentingKeepsTheWorldPose) {
  test::TestApp app;
  SceneObject* parent = SceneObject::Create("parent");
  parent->GetTransform().SetPosition({5, -2, 0});
  parent->GetTransform().SetRotation(engine::RotationZ(90));
  parent->GetTransform().SetLocalScale({2, 2, 1});
  PhysicsBody* body = MakeFallingBox("box", {1, 8, 0}, {1, 1});
  SceneObject* o = body->Owner();
  app.Frame(30);
  Vec3 before = o->GetTransform().Position();
  float speed = body->Velocity().y;
  // The second argument keeps the world pose, so the local pose has to be worked out against a
  // parent that is moved, turned and scaled. A local pose taken for a world one would throw the
  // box far off.
  o->SetParent(parent, true);
  EXPECT_NEAR(glm::distance(o->GetTransform().Position(), before), 0.0f, 1e-4f);
  app.Frame(2);
  // A step later it has fallen on from there, not jumped.
  Vec3 after = o->GetTransform().Position();
  EXPECT_NEAR(after.x, before.x, 1e-4f);
  EXPECT_LT(after.y, before.y);
  // The speed is negative, so this is a floor: three steps' fall at the earlier speed. Two frames
  // run fewer steps than that, which leaves room for the speed gained on the way.
  EXPECT_GT(after.y, before.y + 3 * speed * engine::Time::PhysicsStep);
}

TEST(PhysicsBody, MassDecidesWhoWinsACollision) {
  // Head-on in empty space, without bounce: the pair moves on together with the momentum
  // they had, so the heavy one carries the light one along.
  test::TestApp app;
  engine::PhysicsWorld::SetGravity({0, 0});
  PhysicsBody* heavy = MakeFallingBox("heavy", {-2, 0, 0}, {1, 1});
  PhysicsBody* light = MakeFallingBox("light", {2, 0, 0}, {1, 1});
  heavy->SetMass(10);
  light->SetMass(1);
  heavy->SetVelocity({1, 0});
  light->SetVelocity({-1, 0});
  // The faces start 3 units apart and close at 2 a second, so they meet after 1.5 seconds and have
  // as long again to settle on one speed.
  app.Seconds(3);
  // Total momentum over total mass: (10 - 1) / 11 = 0.82. With equal masses it would be 0.
  float together = (10.0f * 1 + 1.0f * -1) / 11.0f;
  EXPECT_NEAR(heavy->Velocity().x, together, 0.05f);
  EXPECT_NEAR(light->Velocity().x, together, 0.05f);
}

// The child is given no speed and there is no gravity, so it must stay at (0, 5) while its parent
// travels 2 units. Were it dragged along, its x would end near 2.
TEST(PhysicsBody, DynamicChildSimulatesOnItsOwn) {
  // A dynamic body under a dynamic parent keeps the pose it simulated; it is not dragged along.
  test::TestApp app;
  engine::PhysicsWorld::SetGravity({0, 0});
  SceneObject* parentObject = MakeBox("parent", {0, 0, 0}, {1, 1});
  SceneObject* child = SceneObject::Create("child", parentObject);
  child->GetTransform().SetPosition({0, 5, 0});
  child->Add<PhysicsBody>();  // the child's body joins the world first
  auto* parent = parentObject->Add<PhysicsBody>();
  parent->SetVelocity({2, 0});
  app.Seconds(1);
  EXPECT_NEAR(parent->GetTransform().Position().x, 2.0f, 0.05f);
  EXPECT_NEAR(child->GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(child->GetTransform().Position().y, 5.0f, 1e-4f);
}

// A context for fields that refer to no object or asset. It swallows messages, so the result of a
// read is the only sign of failure.
class NoReferences : public engine::FieldContext {
 public:
  SceneObject* ResolveObject(const std::string&) override { return nullptr; }
  void Fail(const std::string&) override {}
  void MissingAsset(const std::string&, const std::string&) override {}
};

TEST(PhysicsBody, SceneFieldsSetTheBody) {
  test::TestApp app;
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("PhysicsBody");
  ASSERT_NE(type, nullptr);
  nlohmann::json fields = nlohmann::json::parse(R"({
    "bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3, "linearDamping": 0.25,
    "angularDamping": 0.75, "lockX": true, "lockRotation": true})");
  // The component has no object yet, so reading the fields must store the values without a body in
  // the world.
  auto component = type->Create();
  auto* body = dynamic_cast<PhysicsBody*>(component.get());
  ASSERT_NE(body, nullptr);
  NoReferences context;
  for (auto& [key, value] : fields.items()) {
    SCOPED_TRACE(key);
    const engine::FieldInfo* field = type->FindField(key);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->read(*body, engine::SceneValue(&value), context));
  }
  EXPECT_EQ(body->BodyType(), BodyType::Kinematic);
  EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(body->Mass(), 3);
  EXPECT_FLOAT_EQ(body->LinearDamping(), 0.25f);
  EXPECT_FLOAT_EQ(body->AngularDamping(), 0.75f);
  // Compares the whole set, so a lock that the fields do not name must stay off.
  EXPECT_EQ(body->Locks(), PhysicsBody::LockX | PhysicsBody::LockRotation);

  nlohmann::json bad = "Floaty";
  // An unknown name makes the read fail and leaves the earlier type in place.
  EXPECT_FALSE(type->FindField("bodyType")->read(*body, engine::SceneValue(&bad), context));
  EXPECT_EQ(body->BodyType(), BodyType::Kinematic);
  for (const char* name : {"BoxCollider", "CircleCollider"})
    EXPECT_NE(engine::TypeRegistry::Get().Find(name), nullptr) << name;
}

TEST(PhysicsBody, ZeroMassFromAFileIsReportedAndReplaced) {
  test::TestApp app;
  engine::Log::Capture cap;
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("PhysicsBody");
  ASSERT_NE(type, nullptr);
  auto component = type->Create();
  nlohmann::json zero = 0;
  NoReferences context;
  // Reading accepts the zero. It is caught on attaching, when the component has an object and the
  // warning can name it.
  ASSERT_TRUE(type->FindField("mass")->read(*component, engine::SceneValue(&zero), context));
  SceneObject* o = SceneObject::Create("crate");
  // Attaching takes over ownership, so the body is reached through the returned pointer from here
  // on.
  auto* body = static_cast<PhysicsBody*>(o->Attach(std::move(component)));
  EXPECT_TRUE(cap.Has(engine::LogLevel::Warning, "crate"));
  EXPECT_FLOAT_EQ(body->Mass(), 1);
  app.Frame(30);
  EXPECT_LT(o->GetTransform().Position().y, -0.5f);
}

// The copy takes over the speed but has a body of its own, in the world before any frame runs.
// Both start in the same place; turning only the copy's speed round must send them apart, about
// 1.5 units each in half a second.
TEST(PhysicsBody, CopyStartsItsOwnBody) {
  test::TestApp app;
  PhysicsBody* original = MakeFallingBox("crate", {0, 0, 0}, {1, 1});
  original->SetVelocity({3, 0});
  original->SetGravityScale(0);
  int count = engine::PhysicsWorld::BodyCount();
  SceneObject* copy = SceneObject::Copy(*original->Owner(), nullptr);
  auto* body = copy->Get<PhysicsBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->InWorld());
  EXPECT_EQ(engine::PhysicsWorld::BodyCount(), count + 1);
  EXPECT_EQ(body->Velocity(), Vec2(3, 0));
  body->SetVelocity({-3, 0});
  app.Frame(30);
  EXPECT_GT(original->GetTransform().Position().x, 1.0f);
  EXPECT_LT(copy->GetTransform().Position().x, -1.0f);
}

}  // namespace
