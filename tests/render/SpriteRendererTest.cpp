/*
 * Checks where a sprite's corners land in the world and what the renderer reports about itself on
 * screen. The corner test runs a table of pivots, flips, scales and turns, each under a parent
 * object. The report test adds a camera, so that world units can be followed through to pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
using engine::Rect;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture;
using engine::Vec2;
using engine::Vec3;

// At 100 pixels per unit the sprite is 2 units wide and 1 high before scaling, the size from which
// the expected corners below are worked out.
std::shared_ptr<Sprite> Picture200x100(Vec2 pivot) {
  auto texture = Texture::FromPixels(200, 100, std::vector<unsigned char>(200 * 100 * 4, 255));
  return Sprite::Cut(texture, Rect{0, 0, 200, 100}, pivot, 100);
}

TEST(SpriteRenderer, WorldCornersFollowPivotTransformAndFlip) {
  struct Case {
    const char* name;
    Vec2 pivot;
    bool flipX;
    Vec3 position, scale;
    float angle;
    Vec3 parentPosition;
    Vec3 corners[4];  // bottom-left, bottom-right, top-right, top-left
  };
  // In the flipped case the pivot is a quarter along the 2 units, so x runs from -0.5 to 1.5.
  // Mirrored about the pivot that is -1.5 to 0.5, scaled by 2 it is -3 to 1, and moved by 1 it is
  // -2 to 2. The corners keep their order after the flip, bottom left first. In the turned case
  // the corner (-1, -0.5) goes to (0.5, -1), and the parent's 10 makes it (10.5, -1).
  const Case cases[] = {
      {"centre pivot",
       {0.5f, 0.5f},
       false,
       {0, 0, 0},
       {1, 1, 1},
       0,
       {0, 0, 0},
       {{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}}},
      {"corner pivot, scaled and moved",
       {0, 0},
       false,
       {1, 2, 0},
       {2, 3, 1},
       0,
       {0, 0, 0},
       {{1, 2, 0}, {5, 2, 0}, {5, 5, 0}, {1, 5, 0}}},
      {"flipped mirrors about the pivot",
       {0.25f, 0.5f},
       true,
       {1, 2, 0},
       {2, 3, 1},
       0,
       {0, 0, 0},
       {{-2, 0.5f, 0}, {2, 0.5f, 0}, {2, 3.5f, 0}, {-2, 3.5f, 0}}},
      {"turned a quarter under a moved parent",
       {0.5f, 0.5f},
       false,
       {0, 0, 0},
       {1, 1, 1},
       90,
       {10, 0, 0},
       {{10.5f, -1, 0}, {10.5f, 1, 0}, {9.5f, 1, 0}, {9.5f, -1, 0}}},
  };
  test::TestApp app;
  for (const Case& c : cases) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform().SetPosition(c.parentPosition);
    SceneObject* o = SceneObject::Create("Sprite", parent);
    // Position, scale and turn are set as local values, so the parent's position reaches the
    // corners only if the whole chain of transforms is applied.
    o->GetTransform().SetLocalPosition(c.position);
    o->GetTransform().SetLocalScale(c.scale);
    o->GetTransform().SetLocalRotation(engine::RotationZ(c.angle));
    auto* r = o->Add<SpriteRenderer>();
    r->sprite = Picture200x100(c.pivot);
    r->flipX = c.flipX;
    Vec3 got[4];
    ASSERT_TRUE(r->WorldCorners(got)) << c.name;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i].x, c.corners[i].x, 1e-4f) << c.name << " corner " << i;
      EXPECT_NEAR(got[i].y, c.corners[i].y, 1e-4f) << c.name << " corner " << i;
      EXPECT_NEAR(got[i].z, c.corners[i].z, 1e-4f) << c.name << " corner " << i;
    }
  }
  // A renderer without a sprite has no corners, and says so by returning false.
  auto* empty = SceneObject::Create("Empty")->Add<SpriteRenderer>();
  Vec3 none[4];
  EXPECT_FALSE(empty->WorldCorners(none));
}

TEST(SpriteRenderer, ReportsItsScreenRectAndSpritePath) {
  test::TestApp app;
  app.Frame();
  test::TempAssetRoot assets;
  // The drawing has no shapes in it; its width and height attributes alone give the sprite its
  // size.
  assets.Write("Assets/Art/box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"></svg>)");
  SceneObject* cam = SceneObject::Create("Camera");
  cam->GetTransform().SetPosition({0, 0, -10});
  cam->Add<engine::Camera>()->halfHeight = 4.8f;  // 100 px per unit on a 960 px screen
  SceneObject* o = SceneObject::Create("Box");
  o->GetTransform().SetPosition({1, 0, 0});
  auto* r = o->Add<SpriteRenderer>();
  std::string error;
  r->sprite = Sprite::Load("Assets/Art/box.svg", error);
  ASSERT_TRUE(r->sprite) << error;
  engine::ObjectReport report;
  r->Report(report);
  EXPECT_EQ(report.sprite, "Assets/Art/box.svg");
  ASSERT_TRUE(report.rect);
  // The box's centre at x 1 is 100 px right of the screen centre 270, so at 370. Half its 200 px
  // width to the left is 270, and half its 100 px height below the centre 480 is 430.
  EXPECT_NEAR(report.rect->x, 270, 1e-2f);
  EXPECT_NEAR(report.rect->y, 430, 1e-2f);
  EXPECT_NEAR(report.rect->width, 200, 1e-2f);
  EXPECT_NEAR(report.rect->height, 100, 1e-2f);
}

}  // namespace
