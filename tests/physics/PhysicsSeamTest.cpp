// Values Box2D asserts on never reach it: a scene or a script that computes an infinite
// position or velocity must not end the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "physics/PhysicsSupport.h"
#include "support/TestApp.h"

namespace {

using engine::PhysicsBody;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::nanf("");

TEST(PhysicsSeam, NonFiniteValuesNeverReachTheWorld) {
  struct Case {
    const char* name;
    // Spoils the box in one way: before it joins the world, or once it is in it. `holder` is
    // its parent.
    std::function<void(PhysicsBody&, SceneObject&holder)> before, after;
    // The transform itself then holds a value that is not finite (which the physics must not
    // take up, and cannot mend).
    bool spoilsTransform = false;
  };
  const std::vector<Case> cases = {
      {"created at an infinite position",
       [](PhysicsBody& b, SceneObject&) {
         b.GetTransform().SetPosition({Inf, 0, 0});
       },
       {},
       true},
      // A scene's 3.4e39 was infinity by the time it was a float; a parent's scale gets there too.
      {"moved to a position that overflows",
       {},
       [](PhysicsBody& b, SceneObject& holder) {
         holder.GetTransform().SetLocalScale(Vec3(10));
         b.GetTransform().SetLocalPosition({3e38f, 3e38f, 0});
       },
       true},
      {"moved to NaN",
       {},
       [](PhysicsBody& b, SceneObject&) {
         b.GetTransform().SetPosition({NaN, 1, 0});
       },
       true},
      {"turned by NaN",
       {},
       [](PhysicsBody& b, SceneObject&) { b.GetTransform().SetRotation(engine::RotationZ(NaN)); },
       true},
      {"pushed at infinite speed",
       {},
       [](PhysicsBody& b, SceneObject&) {
         b.SetVelocity({Inf, 0});
       }},
      {"spun at NaN", {}, [](PhysicsBody& b, SceneObject&) { b.SetAngularVelocity(NaN); }},
      {"created with an infinite speed",
       [](PhysicsBody& b, SceneObject&) {
         b.SetVelocity({0, -Inf});
       },
       {}},
      {"damped below zero",
       [](PhysicsBody& b, SceneObject&) {
         b.SetLinearDamping(-1);
         b.SetAngularDamping(-Inf);
       },
       {}},
      {"weighing nearly the most a float holds", [](PhysicsBody& b, SceneObject&) { b.SetMass(3e38f); }, {}},
      {"with a collider of infinite size",
       [](PhysicsBody& b, SceneObject&) {
         b.GetTransform().SetLocalScale({Inf, 1, 1});
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp app;
    engine::Log::Capture capture;
    // A floor under it, so that the world has contacts to solve.
    physics_test::MakeBox("Floor", {0, -2, 0}, {20, 1});
    // And a box beside it that nothing spoils, which must fall and land as ever.
    PhysicsBody* witness = physics_test::MakeFallingBox("Witness", {1.2f, 1, 0}, {1, 1});
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* box = physics_test::MakeBox("Box", {0, 1, 0}, {1, 1});
    box->SetParent(holder);
    // A body on a hidden object stays out of the world until it is shown.
    box->SetShown(false);
    auto* body = box->Add<PhysicsBody>();
    if (c.before) c.before(*body, *holder);
    box->SetShown(true);
    app.Frame(5);
    if (c.after) c.after(*body, *holder);
    app.Frame(90);
    // Still simulated, with numbers in it: the world was not poisoned, and the pose it writes
    // back is a real one.
    ASSERT_TRUE(body->InWorld());
    Vec2 v = body->Velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
    EXPECT_TRUE(std::isfinite(body->AngularVelocity()));
    Vec3 p = box->GetTransform().Position();
    if (!c.spoilsTransform) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
    }
    Vec3 w = witness->GetTransform().Position();
    EXPECT_NEAR(w.y, -1, 0.1f) << "the witness lies on the floor";
  }
}

}  // namespace
