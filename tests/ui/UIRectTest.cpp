/*
 * Checks where UI elements land on screen, comparing rectangles with figures worked out by hand
 * from anchors, pivot, size and offset. Trees are built in code and placed by a frame or a direct
 * layout call, then read back in screen pixels. The tests go on from plain placement to transforms
 * changed after layout, turned and scaled elements, and a canvas seen through a camera. On the
 * fixture's 540x960 screen a canvas unit is one pixel; the last test starts its own app to get
 * another scale.
 */
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "ui/UITestKit.h"

namespace {
using engine::Rect;
using engine::UIRect;
using engine::Vec2;

using uitest::ExpectRect;

class UIRectTest : public uitest::UIFixture {};

TEST_F(UIRectTest, AnchorsPivotAndSizePlaceItAndAParentResizeKeepsOffsets) {
  // A 400x200 panel in the middle of the screen: x 70..470, y 380..580.
  UIRect* panel = MakeRect(canvas, "Panel", {400, 200});
  // An element's size is the span between its anchors plus extraSize. "Stretched with margins"
  // spans the whole panel, so it is 400 - 20 = 380 by 200 - 40 = 160, and 280 by 260 after the
  // resize.
  struct Case {
    const char* name;
    Vec2 anchorLow, anchorHigh, pivot, extraSize, anchored;
    Rect inPanel;    // screen rectangle in the 400x200 panel
    Rect inResized;  // and after the panel became 300x300 (x 120..420, y 330..630)
  };
  // The pivot is the point of the element that lands on the anchor plus the offset. For
  // "off-centre pivot" the anchor is at x 70 + 0.5 * 400 = 270, the offset makes it 300, and a
  // quarter of the width, 20, lies left of the pivot, which gives 280. In y it is 380 + 5 = 385.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {0, 0},
       {220, 455, 100, 50},
       {220, 455, 100, 50}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {80, 400, 100, 50}, {130, 350, 100, 50}},
      {"top right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {360, 510, 100, 50}, {310, 560, 100, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -40},
       {0, 0},
       {80, 400, 380, 160},
       {130, 350, 280, 260}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {70, 550, 400, 30}, {120, 600, 300, 30}},
      {"off-centre pivot", {0.5f, 0}, {0.5f, 0}, {0.25f, 0}, {80, 40}, {30, 5}, {280, 385, 80, 40}, {280, 335, 80, 40}},
  };
  // Kept in the order of the cases, since both passes below pair them by index.
  std::vector<UIRect*> rects;
  for (const Case& c : cases) {
    UIRect* r = MakeRect(panel->Owner(), c.name, c.extraSize);
    r->anchorLow = c.anchorLow;
    r->anchorHigh = c.anchorHigh;
    r->pivot = c.pivot;
    r->SetOffset(c.anchored);
    rects.push_back(r);
  }
  engine::UICanvas::LayoutAll();
  for (size_t i = 0; i < rects.size(); ++i) ExpectRect(rects[i]->ScreenRect(nullptr), cases[i].inPanel, cases[i].name);

  // The panel grows and shrinks about its centre (270, 480), so its corner moves to 270 - 150 =
  // 120 and 480 - 150 = 330. The children follow their anchors while their offsets stay as they
  // were set.
  panel->extraSize = {300, 300};
  app->Frame();
  for (size_t i = 0; i < rects.size(); ++i) {
    ExpectRect(rects[i]->ScreenRect(nullptr), cases[i].inResized, cases[i].name);
    EXPECT_NEAR(rects[i]->Offset().x, cases[i].anchored.x, 1e-3f) << cases[i].name;
    EXPECT_NEAR(rects[i]->Offset().y, cases[i].anchored.y, 1e-3f) << cases[i].name;
  }
}

TEST_F(UIRectTest, TheTransformIsTheTruthOncePlaced) {
  UIRect* panel = MakeRect(canvas, "Panel", {400, 200});
  UIRect* r = MakeRect(panel->Owner(), "Item", {100, 50});
  r->anchorLow = r->anchorHigh = r->pivot = {0, 0};
  r->SetOffset({10, 20});
  app->Frame();
  engine::Vec3 p = r->GetTransform().LocalPosition();
  // Moves the placed item through its transform, not its offset. Offset() has to give the new
  // place at once, 10 + 5 and 20 + 7, with no frame in between.
  r->GetTransform().SetLocalPosition({p.x + 5, p.y + 7, p.z});
  EXPECT_NEAR(r->Offset().x, 15, 1e-4f);
  EXPECT_NEAR(r->Offset().y, 27, 1e-4f);
  // Further layouts must not pull it back to the offset set earlier: 70 + 15 = 85 and 380 + 27 =
  // 407.
  app->Frame(3);
  ExpectRect(r->ScreenRect(nullptr), {85, 407, 100, 50}, "moved by its transform");

  // Moved to another parent keeping its place on screen, it stays there.
  UIRect* other = MakeRect(canvas, "Other", {200, 200}, {-100, 100});
  // The new parent's lower left corner is at (70, 480), so staying at (85, 407) takes another
  // offset, (15, -73). Keeping the old one would move the item.
  r->Owner()->SetParent(other->Owner(), true);
  app->Frame(2);
  ExpectRect(r->ScreenRect(nullptr), {85, 407, 100, 50}, "after the move to another parent");
}

TEST_F(UIRectTest, LayoutNowPlacesTheSubtreeInTheSameFrame) {
  UIRect* panel = MakeRect(canvas, "Panel", {400, 200});
  UIRect* r = MakeRect(panel->Owner(), "Corner", {50, 50});
  r->anchorLow = r->anchorHigh = r->pivot = {1, 1};
  app->Frame();
  panel->extraSize = {200, 100};
  // No frame runs after the size change. The panel now ends at x 370 and y 530, so its 50 wide
  // corner child starts at 320 and 480.
  UIRect::LayoutNow(panel);
  ExpectRect(r->ScreenRect(nullptr), {320, 480, 50, 50}, "top right of the smaller panel");
}

TEST_F(UIRectTest, ContainsScreenPointFollowsRotationAndScale) {
  UIRect* r = MakeRect(canvas, "Diamond", {100, 100});
  r->GetTransform().SetLocalRotation(engine::RotationZ(45));
  r->GetTransform().SetLocalScale({2, 2, 1});
  // A square 200 wide turned by 45 degrees: |dx| + |dy| <= 141.4 around (270, 480).
  EXPECT_TRUE(r->ContainsScreenPoint({270 + 135, 480}, nullptr));
  // 60 + 60 = 120 is within 141.4. The next point gives 80 + 80 = 160 and is outside, although
  // each part alone fits the bounding box.
  EXPECT_TRUE(r->ContainsScreenPoint({270 + 60, 480 - 60}, nullptr));
  EXPECT_FALSE(r->ContainsScreenPoint({270 + 80, 480 + 80}, nullptr));  // inside the bounding box only
  ExpectRect(r->ScreenRect(nullptr), {270 - 141.421f, 480 - 141.421f, 282.843f, 282.843f}, "bounding box");
  engine::Vec3 corners[4];
  // Corners keep their own order however the element is turned: index 0 is its bottom left and
  // index 1 its top left, even where these end up elsewhere on screen.
  r->WorldCorners(corners);
  EXPECT_NEAR(corners[0].y, 480 - 141.421f, 1e-2f);  // bottom-left went to the bottom
  EXPECT_NEAR(corners[1].x, 270 - 141.421f, 1e-2f);  // top-left went to the left
}

TEST_F(UIRectTest, ACameraCanvasMapsScreenPointsThroughItsCamera) {
  engine::SceneObject* camObject = engine::SceneObject::Create("UICamera");
  camObject->GetTransform().SetPosition({10, 5, -10});
  auto* camera = camObject->Add<engine::Camera>();
  camera->halfHeight = 4.8f;  // 100 pixels a world unit on a 960 high view
  // The canvas has to work through the camera it is given, without that being the main one.
  camera->isMain = false;
  engine::SceneObject* world = MakeCanvas("WorldCanvas", 0);
  auto* c = world->Get<engine::UICanvas>();
  c->space = engine::CanvasSpace::Camera;
  c->camera = camera;
  c->distance = 10;
  UIRect* r = MakeImage(world, "Card", {100, 100}, {100, 0})->Rect();
  engine::UICanvas::LayoutAll();

  // The canvas is placed 10 in front of a camera at z -10, which is z 0.
  EXPECT_NEAR(world->GetTransform().Position().z, 0, 1e-4f);
  EXPECT_EQ(r->PointerCamera(), camera);
  ExpectRect(r->ScreenRect(camera), {320, 430, 100, 100}, "card on screen");
  // The card is centred at 270 + 100 = 370 and ends at x 420, between these two points.
  EXPECT_TRUE(r->ContainsScreenPoint({415, 470}, camera));
  EXPECT_FALSE(r->ContainsScreenPoint({425, 470}, camera));
  engine::Vec3 hit;
  ASSERT_TRUE(r->ProjectScreenPoint({370, 480}, camera, hit));
  // 100 pixels right of the screen centre is one world unit, added to the camera's x of 10.
  EXPECT_NEAR(hit.x, 11, 1e-3f);
  EXPECT_NEAR(hit.y, 5, 1e-3f);
  EXPECT_NEAR(hit.z, 0, 1e-3f);
  EXPECT_EQ(HitNames(370, 480), std::vector<std::string>{"Card"});
}

TEST(UICanvas, ScalesItsDesignSizeToTheScreen) {
  engine::AppConfig config;
  config.width = 1080;
  config.height = 1440;
  test::TestApp app(false, config);
  app.Frame();
  engine::SceneObject* o = engine::SceneObject::Create("Canvas");
  auto* canvas = o->Add<engine::UICanvas>();
  // Width asks for 2, height for 1.5; half way in log space is sqrt(3).
  EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(3.0f), 1e-4f);
  // A weight of 0 follows the width alone and 1 the height alone. The factor is read straight
  // after each change, without a frame.
  canvas->heightWeight = 0;
  EXPECT_NEAR(canvas->ScaleFactor(), 2, 1e-4f);
  canvas->heightWeight = 1;
  EXPECT_NEAR(canvas->ScaleFactor(), 1.5f, 1e-4f);
  UIRect* full = o->Add<UIRect>();
  engine::SceneObject* child = engine::SceneObject::Create("Fill", o);
  UIRect* fill = child->Add<UIRect>();
  fill->anchorLow = {0, 0};
  fill->anchorHigh = {1, 1};
  fill->extraSize = {0, 0};
  app.Frame();
  // The canvas's own rectangle is in design units, 1080 / 1.5 = 720 wide, while ScreenRect gives
  // pixels, so the child that fills it measures 1080 again.
  EXPECT_NEAR(full->Width(), 1080 / 1.5f, 1e-2f);
  EXPECT_NEAR(full->Height(), 960, 1e-2f);
  ExpectRect(fill->ScreenRect(nullptr), {0, 0, 1080, 1440}, "a stretched child covers the screen");
}

}  // namespace
