/*
 * Checks the camera's mappings between screen pixels, view fractions and world points, and the
 * choice of the main camera. Each test starts its own app and places cameras through MakeCamera.
 * The two mapping tests run one frame before they use the screen, and their expected numbers rest
 * on a size of 540 by 960.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestApp.h"

namespace {
using engine::Camera;
using engine::SceneObject;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

Camera* MakeCamera(const char* name, Vec3 position, float size) {
  SceneObject* o = SceneObject::Create(name);
  o->GetTransform().SetPosition(position);
  auto* cam = o->Add<Camera>();
  cam->halfHeight = size;
  return cam;
}

TEST(Camera, ScreenPointsRoundTripThroughTheWorld) {
  test::TestApp app;
  app.Frame();
  ASSERT_EQ(engine::Screen::Width(), 540);
  ASSERT_EQ(engine::Screen::Height(), 960);
  Camera* cam = MakeCamera("Camera", {3, -2, -10}, 4.8f);
  // The view is 2 * 4.8 = 9.6 units high over 960 pixels, which gives 0.01 units per pixel.
  EXPECT_FLOAT_EQ(cam->UnitsPerPixel(), 0.01f);
  // The screen centre at distance 10 is the point straight ahead of the camera.
  ExpectNear(cam->ScreenToWorld({270, 480, 10}), {3, -2, 0}, "centre");
  // Screen y grows upwards: 380 is 100 px below the centre at 480, so the point lies 1 unit lower,
  // at -3.
  ExpectNear(cam->ScreenToWorld({370, 380, 10}), {4, -3, 0}, "100 px right and down");
  // The last point is off the screen and at distance 0, in the camera's own plane, so clamping to
  // the screen or dividing by depth would break the round trip.
  for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{540, 960, 10}, Vec3{123.5f, 700.25f, 3}, Vec3{-40, 1200, 0}}) {
    Vec3 world = cam->ScreenToWorld(screen);
    ExpectNear(cam->WorldToScreen(world), screen, "round trip");
  }
}

TEST(Camera, ViewportCornersFollowTheCamera) {
  test::TestApp app;
  app.Frame();
  Camera* cam = MakeCamera("Camera", {0, 0, -10}, 5);
  // The width follows from the screen's shape: 5 * 540 / 960 = 2.8125 units on either side.
  const float halfWidth = 5 * 540.0f / 960.0f;
  ExpectNear(cam->ViewToWorld({0, 0, 10}), {-halfWidth, -5, 0}, "bottom left");
  ExpectNear(cam->ViewToWorld({1, 1, 10}), {halfWidth, 5, 0}, "top right");
  cam->GetTransform().SetPosition({7, 1, -10});
  // Halving the half height halves the width too: the bottom is 1 - 2.5 = -1.5 and the left edge 7
  // - 1.40625.
  cam->halfHeight = 2.5f;
  ExpectNear(cam->ViewToWorld({0, 0, 10}), {7 - halfWidth / 2, -1.5f, 0}, "moved bottom left");
  ExpectNear(cam->ViewToWorld({1, 1, 10}), {7 + halfWidth / 2, 3.5f, 0}, "moved top right");
  ExpectNear(cam->WorldToScreen({7, 1, 0}), {270, 480, 10}, "camera's own point is the centre");
}

TEST(Camera, MainIsTheFirstLiveCameraMarkedMain) {
  test::TestApp app;
  Camera* side = MakeCamera("Side", {0, 0, -10}, 5);
  side->isMain = false;
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* main = MakeCamera("World", {0, 0, -10}, 5);
  Camera* later = MakeCamera("Later", {0, 0, -10}, 5);
  EXPECT_EQ(Camera::Main(), main);
  // Hiding the owner and disabling the component each take a camera out of the choice. Showing the
  // owner again brings it back, so the result has to follow the present state, not an earlier
  // answer.
  main->Owner()->SetShown(false);
  EXPECT_EQ(Camera::Main(), later);
  later->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // Only the mark makes a camera main, never its object's name.
  Camera* named = MakeCamera("Camera", {0, 0, -10}, 5);
  named->isMain = false;
  EXPECT_EQ(Camera::Main(), nullptr);
  main->Owner()->SetShown(true);
  EXPECT_EQ(Camera::Main(), main);
}

}  // namespace
