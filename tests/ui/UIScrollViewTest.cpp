#include "engine/ui/UIClip.h"
#include "engine/ui/UIScrollView.h"
#include "ui/UITestKit.h"

namespace {
using engine::UIRect;

// A 400 wide viewport (x 70..470 on screen) over a 1200 wide content strip, left ends together.
class UIScrollViewTest : public uitest::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    auto* view = MakeImage(canvas, "Viewport", {400, 200});
    view->Owner()->Add<engine::UIClip>();
    scroll = view->Owner()->Add<engine::UIScrollView>();
    content = MakeRect(view->Owner(), "Content", {1200, 200});
    content->anchorLow = content->anchorHigh = content->pivot = {0, 0.5f};
    content->SetOffset({0, 0});
    scroll->content = content;
    scroll->viewport = view->Rect();
    app->Frame();
  }
  float ContentLeft() const { return content->ScreenRect(nullptr).x; }

  engine::UIScrollView* scroll = nullptr;
  UIRect* content = nullptr;
};

TEST_F(UIScrollViewTest, NormalisedPositionRunsFromTheLeftEndToTheRightEnd) {
  EXPECT_FLOAT_EQ(scroll->ScrollFraction(), 0);
  scroll->SetScrollFraction(1);
  EXPECT_NEAR(ContentLeft(), 70 - 800, 1e-3f);
  EXPECT_NEAR(scroll->ScrollFraction(), 1, 1e-5f);
  scroll->SetScrollFraction(0.25f);
  EXPECT_NEAR(ContentLeft(), 70 - 200, 1e-3f);
  EXPECT_NEAR(scroll->ScrollFraction(), 0.25f, 1e-5f);
  app->Frame(10);
  EXPECT_NEAR(scroll->ScrollFraction(), 0.25f, 1e-5f);  // at rest it stays

  content->extraSize = {300, 200};  // narrower than the view: nothing to scroll
  EXPECT_FLOAT_EQ(scroll->ScrollFraction(), 0);
}

TEST_F(UIScrollViewTest, InertiaSlowsTheContentDownUntilItRests) {
  scroll->SetScrollFraction(0.1f);
  scroll->SetVelocity({-1000, 0});
  app->Frame();
  float speed1 = std::abs(scroll->Velocity().x);
  EXPECT_LT(speed1, 1000);
  EXPECT_NEAR(speed1, 1000 * std::pow(scroll->keptPerSecond, 1.0f / 60), 1e-2f);
  ASSERT_TRUE(app->FramesUntil([&] { return scroll->Velocity() == engine::Vec2(0, 0); }, 60 * 10));
  float rest = scroll->ScrollFraction();
  EXPECT_GT(rest, 0.1f);  // it glided on towards the right end
  app->Frame(30);
  EXPECT_FLOAT_EQ(scroll->ScrollFraction(), rest);
  EXPECT_GE(ContentLeft(), 70 - 800 - 1e-3f);
  EXPECT_LE(ContentLeft(), 70 + 1e-3f);
}

TEST_F(UIScrollViewTest, PastAnEndTheContentSpringsBack) {
  content->SetOffset({150, 0});  // its left end 150 inside the view
  app->Frame(6);                 // a tenth of a second: most of the way back
  EXPECT_LT(content->Offset().x, 150 * 0.5f);
  EXPECT_GT(content->Offset().x, 0);
  app->Seconds(1);
  EXPECT_NEAR(content->Offset().x, 0, 1e-3f);
  EXPECT_EQ(scroll->Velocity(), engine::Vec2(0, 0));
}

TEST_F(UIScrollViewTest, DraggingPastTheEndMovesLessThanTheFinger) {
  const float y = 480;
  Down(200, y);
  for (int i = 1; i <= 10; ++i) MoveTo(200 + 20.0f * i, y);  // 180 past the left end after the threshold
  float pulled = content->Offset().x;
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 180 * 0.6f);
  Up(400, y);
  app->Seconds(1);
  EXPECT_NEAR(content->Offset().x, 0, 1e-3f);
}

}  // namespace
