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
#include "support/TempAssetRoot.h"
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

// Finite numbers can be past what Box2D takes too: its fixture mass, inertia and area are
// floats, and a box of 1e15, a circle of 1e20, an offset of 1e15 or a small box far from its
// body aborted the game on an assertion. The seam refuses such a shape with one error line
// naming the scene and the object, and the shape takes part as a point.
TEST(PhysicsSeam, ShapesBox2dCannotTakeAreRefusedNamingTheSceneAndObject) {
  struct Case {
    const char* name;
    std::string box;  // the object's transform and components
    bool refused;
  };
  const std::string body = R"({"type": "PhysicsBody"})";
  auto with = [&](const std::string& collider, const std::string& rest = "") {
    return R"("components": [)" + collider + (rest.empty() ? "" : ", " + rest) + "]";
  };
  const std::vector<Case> cases = {
      {"a box of 1e15", with(R"({"type": "BoxCollider", "size": [1e15, 1]})", body), true},
      {"a box of 1e37", with(R"({"type": "BoxCollider", "size": [1e37, 1e37]})", body), true},
      {"a circle of 1e20", with(R"({"type": "CircleCollider", "radius": 1e20})", body), true},
      {"an offset of 1e15", with(R"({"type": "BoxCollider", "offset": [1e15, 0]})", body), true},
      {"an offset of 3e38", with(R"({"type": "CircleCollider", "offset": [0, 3e38]})", body), true},
      {"a small box far from its body",
       with(R"({"type": "BoxCollider", "size": [0.2, 0.2], "offset": [300, 0]})", body), true},
      {"a box scaled past the limit",
       R"("transform": {"scale": [1e13, 1, 1]}, )" + with(R"({"type": "BoxCollider"})", body), true},
      // Where nothing gives a body mass, or the offset is within bounds, the shape is taken.
      {"a small box far from a static shape",
       with(R"({"type": "BoxCollider", "size": [0.2, 0.2], "offset": [300, 0]})"), false},
      {"a small trigger far from its body",
       with(R"({"type": "BoxCollider", "size": [0.2, 0.2], "offset": [300, 0], "sensor": true})", body), false},
      {"a small box near its body", with(R"({"type": "BoxCollider", "size": [0.2, 0.2], "offset": [10, 0]})", body),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempAssetRoot root;
    root.Write("Assets/build.json", R"({"scenes": ["Assets/Scenes/Shapes.scene"]})");
    root.Write("Assets/Scenes/Shapes.scene", R"({"objects": [
      {"name": "Floor", "transform": {"position": [0, -2, 0]},
       "components": [{"type": "BoxCollider", "size": [20, 1]}]},
      {"name": "Witness", "transform": {"position": [1.2, 1, 0]},
       "components": [{"type": "BoxCollider"}, {"type": "PhysicsBody"}]},
      {"name": "Holder", "children": [{"name": "Box", "transform": {"position": [0, 1, 0]}, )" +
                                                 c.box + "}]}]}");
    test::TestApp app;
    engine::Log::Capture capture;
    ASSERT_TRUE(app.GoTo("Assets/Scenes/Shapes.scene"));
    app.Frame(90);
    const std::string line = "Physics: Assets/Scenes/Shapes.scene: Holder/Box: ";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.refused ? 1 : 0)
        << (capture.Lines().empty() ? "" : capture.Lines().front().text);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, line), c.refused ? 1 : 0);
    // The world goes on: the witness fell and lies on the floor.
    EXPECT_NEAR(app.Find("Witness")->GetTransform().Position().y, -1, 0.1f);
  }
}

}  // namespace
