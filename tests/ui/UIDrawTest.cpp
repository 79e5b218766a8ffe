/*
 * Builds small UI trees, draws them into a recording renderer and compares the calls it received.
 * The order of the calls shows what lies on top, and their rectangles and colours show clipping,
 * fitting and tint. The tests share the fixture's canvas and screen, where an image without an
 * offset is centred at (270, 480). Input goes in before Draw when a pressed look is wanted.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "ui/UITestKit.h"

namespace {
using engine::Color;
using Call = uitest::RecordingRenderer::Call;

class UIDrawTest : public uitest::UIFixture {
 protected:
  std::vector<Call> Draw() { return uitest::LayOutAndDraw(); }
  static Color Grey(float v) { return {v, v, v, 1}; }
};

TEST_F(UIDrawTest, CanvasesDrawInDrawOrderAndSiblingsInTreeOrder) {
  // This canvas gets its image before the fixture's canvas gets any, yet must draw last: the draw
  // order decides, not the order of making.
  engine::SceneObject* top = MakeCanvas("Top", 1);
  MakeImage(top, "OnTop", {10, 10})->color = Grey(0.9f);
  auto* panel = MakeImage(canvas, "Panel", {300, 300});
  panel->color = Grey(0.1f);
  auto* a = MakeImage(panel->Owner(), "A", {100, 100});
  // The red channel serves as a label: each visible image has its own grey, read back from the
  // calls below.
  a->color = Grey(0.2f);
  MakeImage(a->Owner(), "AChild", {50, 50})->color = Grey(0.3f);
  MakeImage(panel->Owner(), "B", {100, 100})->color = Grey(0.4f);
  // An object not shown, a disabled image and a fully clear colour must leave no call at all, not
  // even an empty one.
  MakeImage(panel->Owner(), "Off", {100, 100})->Owner()->SetShown(false);
  MakeImage(panel->Owner(), "Disabled", {100, 100})->SetEnabled(false);
  MakeImage(panel->Owner(), "Invisible", {100, 100})->color = Color::Clear();

  std::vector<float> order;
  for (const Call& c : Draw()) {
    EXPECT_EQ(c.what, "fill");
    order.push_back(c.color.r);
  }
  // A's child at 0.3 comes before A's sibling B at 0.4, so a subtree is finished before the next
  // sibling starts.
  EXPECT_EQ(order, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.9f}));
}

TEST_F(UIDrawTest, ClipsNestAndEndWithTheirSubtree) {
  auto* outer = MakeImage(canvas, "Outer", {200, 200});  // x 170..370, y 380..580
  outer->Owner()->Add<engine::UIClip>();
  auto* inner = MakeImage(outer->Owner(), "Inner", {100, 400}, {100, 0});  // x 320..420, y 280..680
  inner->Owner()->Add<engine::UIClip>();
  MakeImage(inner->Owner(), "Deep", {20, 20});
  MakeImage(canvas, "After", {20, 20});

  std::vector<Call> calls = Draw();
  std::vector<std::string> what;
  for (const Call& c : calls) what.push_back(c.what);
  // A clip begins after its own object's fill, so that fill is not cut by it. Both clips end
  // together, with one "noclip" before After is drawn.
  EXPECT_EQ(what, (std::vector<std::string>{"fill", "clip", "fill", "clip", "fill", "noclip", "fill"}));
  EXPECT_EQ(calls[1].rect, (engine::Rect{170, 380, 200, 200}));
  // The inner x range 320..420 is cut at the outer edge 370, which leaves 50; y 280..680 is cut to
  // 380..580.
  EXPECT_EQ(calls[3].rect, (engine::Rect{320, 380, 50, 200}));  // the inner clip within the outer
}

TEST_F(UIDrawTest, ImagesDrawTheirSpriteTintedAndFitted) {
  std::vector<unsigned char> pixels(200 * 100 * 4, 255);
  auto texture = engine::Texture::FromPixels(200, 100, pixels);
  auto sprite = engine::Sprite::Cut(texture, {0, 0, 200, 100}, {0.5f, 0.5f}, 100);
  engine::UIButton* button = nullptr;
  int clicks = 0;
  button = MakeButton(canvas, "Wide", {100, 100}, {0, 0}, clicks);
  auto* image = button->Get<engine::UIImage>();
  image->sprite = sprite;
  image->keepAspect = true;
  image->grayscale = true;
  // Halving green alone tells multiplied tints from replaced ones: the call must carry the image's
  // colour times the button's.
  image->color = {1, 0.5f, 1, 1};

  // Presses the middle of the button and does not release, so it is drawn in its pressed colour.
  Down(270, 480);
  std::vector<Call> calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].what, "quad");
  EXPECT_TRUE(calls[0].grayscale);
  // 200 by 100 fits the 100-wide square as 100 by 50, centred on y 480, so it starts at 455.
  EXPECT_EQ(calls[0].rect, (engine::Rect{220, 455, 100, 50}));  // 2:1 inside the square
  EXPECT_NEAR(calls[0].color.g, 0.5f * button->pressedColor.g, 1e-5f);
  EXPECT_NEAR(calls[0].color.r, button->pressedColor.r, 1e-5f);
}

}  // namespace
