/*
 * Checks the angles and positions a transform reports, alone and under a parent. Angles must come
 * back in [0, 360) whatever was set, and world values must follow later changes to the parent. The
 * objects live on the stage from CoreStage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/CoreStage.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

using Obj = engine::SceneObject;

class Transform : public test::CoreStage {};

TEST_F(Transform, ZAngleIsAlwaysInZeroTo360) {
  struct Case {
    float local;
    float parent;
    float expectedLocal;
    float expectedWorld;
  };
  // The world angle is the sum of both, wrapped: 300 + 100 = 400 gives 40, and -30 - 60 = -90
  // gives 270, while the local -30 reads 330.
  const Case cases[] = {
      {0, 0, 0, 0},
      {90, 0, 90, 90},
      {-90, 0, 270, 270},
      {360, 0, 0, 0},
      {725, 0, 5, 5},
      {-450, 0, 270, 270},
      {300, 100, 300, 40},
      {-30, -60, 330, 270},
      {180, 180, 180, 0},
      {359.5f, 0.5f, 359.5f, 0},
      {-0.001f, 0, 359.999f, 359.999f},
  };
  Obj* parent = Obj::Create("Parent");
  Obj* child = Obj::Create("Child", parent);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "local " << c.local << ", parent " << c.parent);
    parent->GetTransform().SetLocalRotation(engine::RotationZ(c.parent));
    child->GetTransform().SetLocalRotation(engine::RotationZ(c.local));
    for (float angle : {child->GetTransform().LocalAngleZ(), child->GetTransform().AngleZ()}) {
      EXPECT_GE(angle, 0.0f);
      EXPECT_LT(angle, 360.0f);
    }
    // Compare on the circle: 359.9999 and 0 are the same direction.
    auto circular = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
    EXPECT_LT(circular(child->GetTransform().LocalAngleZ(), c.expectedLocal), 2e-3f);
    EXPECT_LT(circular(child->GetTransform().AngleZ(), c.expectedWorld), 2e-3f);
  }
}

TEST_F(Transform, RotateZTurnsAboutTheObjectsOwnAxisAndWraps) {
  Obj* o = Obj::Create("Wheel");
  // Ten turns of -45 make -450, and adding 720 gives 270.
  for (int i = 0; i < 10; ++i) o->GetTransform().RotateZ(-45);
  EXPECT_NEAR(o->GetTransform().LocalAngleZ(), 270, 1e-2f);
  EXPECT_LT(o->GetTransform().LocalAngleZ(), 360.0f);
}

TEST_F(Transform, WorldValuesFollowAParentThatMovesLater) {
  Obj* parent = Obj::Create("Parent");
  Obj* child = Obj::Create("Child", parent);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(child->GetTransform().Position().x, 1, 1e-5f);  // cached now
  // Both changes must invalidate the child's cached position. Its local (1, 0) turned by 90
  // degrees is (0, 1), and the parent's shift makes that (10, 1).
  parent->GetTransform().SetLocalRotation(engine::RotationZ(90));
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  engine::Vec3 p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 10, 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-4f);
  // An object's own world position is the origin of its local space, so this must give zero.
  engine::Vec3 back = child->GetTransform().ToLocal(p);
  EXPECT_NEAR(back.x, 0, 1e-4f);
  EXPECT_NEAR(back.y, 0, 1e-4f);
}

}  // namespace
