// The draw-only motions: what is drawn moves and fades, while layout, hit tests and the shown
// state of every element stay exactly as they are without them.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIScreenFade.h"
#include "engine/ui/UISystem.h"
#include "ui/UITestKit.h"

namespace {
using engine::Color;
using engine::MotionKind;
using engine::Rect;
using engine::UIMotion;
using Call = uitest::RecordingRenderer::Call;

// Each test gives its elements their own shade of grey and finds them again in the recorded calls
// by that shade, so shades in one test must stay further apart than the 1e-4 that Drawn() allows.
class UIMotionTest : public uitest::UIFixture {
 protected:
  // Lays out and draws into a fresh recorder without stepping the app, so several calls between
  // two frames all look at the same moment of a motion.
  std::vector<Call> Draw() { return uitest::LayOutAndDraw(); }
  /// The one fill drawn in the colour's red channel, or a call named "none".
  Call Drawn(float red) {
    // Alpha is left out of the match, so a fading element is still found. A result of "none"
    // therefore means that no fill was recorded at all, not that it was drawn clear.
    for (const Call& c : Draw())
      if (c.what == "fill" && std::abs(c.color.r - red) < 1e-4f) return c;
    return {"none", {}, {}};
  }
  static Color Grey(float v) { return {v, v, v, 1}; }
};

TEST_F(UIMotionTest, APanelGrowsAndFadesInWhenShownAndIsHitWhereItIsLaidOutAllAlong) {
  auto* panel = MakeImage(canvas, "Panel", {200, 100});  // x 170..370, y 430..530
  panel->color = Grey(0.5f);
  panel->Owner()->Add<UIMotion>()->onShowHide = true;
  // Hidden for one frame first, so that the later SetShown(true) is a real change from hidden to
  // shown.
  panel->Owner()->SetShown(false);
  app->Frame();
  panel->Owner()->SetShown(true);
  EXPECT_EQ(Drawn(0.5f).what, "none") << "wholly clear as it starts";
  app->Frame();
  Call first = Drawn(0.5f);
  ASSERT_EQ(first.what, "fill");
  // A width below 190 about x 270 puts the drawn left edge right of 175. The hit test at 172 below
  // is then outside what is drawn, yet 2 pixels inside the laid-out corner at (170, 430).
  EXPECT_LT(first.rect.width, 200 * 0.95f);
  EXPECT_NEAR(first.rect.x + first.rect.width / 2, 270, 1e-3f) << "about its centre";
  EXPECT_LT(first.color.a, 0.4f);
  EXPECT_EQ(HitNames(172, 432), std::vector<std::string>{"Panel"}) << "hit by its laid-out corner at once";
  app->Seconds(UIMotion::Duration(MotionKind::Appear) + 0.05);
  Call settled = Drawn(0.5f);
  EXPECT_EQ(settled.rect, (Rect{170, 430, 200, 100}));
  EXPECT_FLOAT_EQ(settled.color.a, 1);
}

// A screen's later parts (the title's name, its button) wait unseen, are made ready in a frame
// while they wait, and then come in as any Appear.
TEST_F(UIMotionTest, ADelayedAppearWaitsUnseenAndIsMadeReadyMeanwhile) {
  auto* logo = MakeImage(canvas, "Logo", {200, 100});
  // This element has a sprite, and its calls are read directly, because Drawn() matches plain
  // fills and nothing else.
  logo->sprite = engine::Sprite::Placeholder();
  auto* motion = logo->Owner()->Add<UIMotion>();
  motion->onShowHide = true;
  motion->appearDelay = 0.3f;
  logo->Owner()->SetShown(false);
  Draw();  // the game's first frame is never held up by what shows later
  app->Frame();
  logo->Owner()->SetShown(true);
  app->Seconds(0.1);
  // Uses its own recorder in place of Draw(), which returns the drawn calls and drops the list of
  // prepared quads.
  uitest::RecordingRenderer r;
  engine::UISystem::Get().LayoutAll();
  engine::UISystem::Get().Draw(r);
  EXPECT_TRUE(r.calls.empty()) << "unseen while it waits";
  ASSERT_EQ(r.prepared.size(), 1u);
  // The prepared quad has the full laid-out size, 270 - 100 = 170 and 480 - 50 = 430 for its
  // corner, not the smaller size the motion starts from.
  EXPECT_EQ(r.prepared[0], (Rect{170, 430, 200, 100})) << "made ready where it will show";
  EXPECT_EQ(motion->Playing(), MotionKind::Appear);
  EXPECT_EQ(HitNames(270, 480), std::vector<std::string>{"Logo"}) << "and takes a tap meanwhile";

  // 0.1 + 0.25 = 0.35 seconds since it was shown, which is 0.05 into the growth after the delay of
  // 0.3.
  app->Seconds(0.25);  // past the delay, not yet in place
  std::vector<Call> coming = Draw();
  ASSERT_EQ(coming.size(), 1u);
  EXPECT_GT(coming[0].color.a, 0.0f);
  EXPECT_LT(coming[0].rect.width, 200);
  app->Seconds(UIMotion::Duration(MotionKind::Appear));
  std::vector<Call> settled = Draw();
  ASSERT_EQ(settled.size(), 1u);
  EXPECT_EQ(settled[0].rect, (Rect{170, 430, 200, 100}));
  EXPECT_EQ(motion->Playing(), MotionKind::None);
}

TEST_F(UIMotionTest, AHiddenPanelFadesOutAsAnAfterimageThatTakesNoInput) {
  auto* panel = MakeImage(canvas, "Panel", {200, 100});
  panel->color = Grey(0.5f);
  auto* child = MakeImage(panel->Owner(), "Child", {40, 40});
  child->color = Grey(0.7f);
  // Already hidden when the panel goes, so it must stay out of the afterimage; that is why two
  // calls are expected below and not three.
  MakeImage(panel->Owner(), "HiddenChild", {40, 40})->Owner()->SetShown(false);
  panel->Owner()->Add<UIMotion>()->onShowHide = true;
  app->Seconds(0.5);
  // This draw is needed: an afterimage is left by an element that has been drawn, as the last part
  // of the test shows.
  Draw();

  panel->Owner()->SetShown(false);
  // The shown state changes at once; what is still drawn from here on has no say in it.
  EXPECT_FALSE(panel->Owner()->IsShownInTree());
  std::vector<Call> calls = Draw();
  ASSERT_EQ(calls.size(), 2u) << "the panel and its shown child, as they were";
  EXPECT_LT(calls[1].color.a, 1.01f);
  EXPECT_TRUE(HitNames(270, 480).empty());
  app->Seconds(UIMotion::Duration(MotionKind::Vanish) / 2);
  Call half = Drawn(0.5f);
  ASSERT_EQ(half.what, "fill");
  EXPECT_LT(half.color.a, 0.9f);
  EXPECT_LT(half.rect.width, 200);
  // With the half already run this makes one and a half durations, so the afterimage must have
  // ended.
  app->Seconds(UIMotion::Duration(MotionKind::Vanish));
  EXPECT_TRUE(Draw().empty());

  // Hidden before it was ever drawn, it just goes.
  auto* late = MakeImage(canvas, "Late", {50, 50});
  // A frame passes before it is hidden, but no Draw() does.
  late->Owner()->Add<UIMotion>()->onShowHide = true;
  app->Frame();
  late->Owner()->SetShown(false);
  EXPECT_TRUE(Draw().empty());
}

TEST_F(UIMotionTest, AClearedPictureGrowsAndFadesWhileItsElementIsNoLongerHit) {
  auto* sticker = MakeImage(canvas, "Sticker", {100, 100});
  sticker->color = Grey(0.3f);
  auto* motion = sticker->Owner()->Add<UIMotion>();
  app->Frame();
  // The picture is switched off before the motion is played, so Pop has to draw an image that is
  // already disabled, and must not enable it again to do so.
  sticker->SetEnabled(false);
  motion->Play(MotionKind::Pop);
  app->Seconds(0.1);
  Call pop = Drawn(0.3f);
  ASSERT_EQ(pop.what, "fill");
  EXPECT_GT(pop.rect.width, 100);
  EXPECT_LT(pop.color.a, 1);
  EXPECT_TRUE(HitNames(270, 480).empty());
  EXPECT_FALSE(sticker->Enabled());
  app->Seconds(UIMotion::Duration(MotionKind::Pop));
  EXPECT_TRUE(Draw().empty());
}

TEST_F(UIMotionTest, AShakeSwingsTheElementAndEndsWhereItIsLaidOut) {
  auto* tile = MakeImage(canvas, "Tile", {100, 100});
  tile->color = Grey(0.3f);
  auto* motion = tile->Owner()->Add<UIMotion>();
  motion->Play(MotionKind::Shake);
  float widest = 0;
  // 24 frames are 0.4 seconds at 60 a second. They have to outlast the whole shake, since the
  // check after the loop expects the tile at rest.
  for (int i = 0; i < 24; ++i) {
    app->Frame();
    Call c = Drawn(0.3f);
    // The laid-out left edge is 270 - 50 = 220, so this keeps the largest swing to either side.
    widest = std::max(widest, std::abs(c.rect.x - 220));
    EXPECT_FLOAT_EQ(c.rect.y, 430);
    // Two pixels inside the laid-out edge: a swing of more than 2 to the right draws the tile
    // clear of this point, and it must be hit all the same.
    EXPECT_EQ(HitNames(222, 480), std::vector<std::string>{"Tile"});
  }
  EXPECT_GT(widest, 3);
  EXPECT_EQ(Drawn(0.3f).rect, (Rect{220, 430, 100, 100}));
}

TEST_F(UIMotionTest, ADimDrawsTheElementAndWhatIsOnItFaintAtOnceThenAsBefore) {
  auto* lamp = MakeImage(canvas, "Lamp", {100, 100});
  lamp->color = Grey(0.3f);
  // The glow covers x 240 to 300, so the hit test at (222, 432) meets the lamp alone.
  MakeImage(lamp->Owner(), "Glow", {60, 60})->color = Grey(0.7f);
  auto* motion = lamp->Owner()->Add<UIMotion>();
  app->Frame();
  motion->Play(MotionKind::Dim);
  // In the frame it is played: faint, in place, and still hit.
  EXPECT_LT(Drawn(0.3f).color.a, 0.5f);
  EXPECT_LT(Drawn(0.7f).color.a, 0.5f);
  EXPECT_EQ(Drawn(0.3f).rect, (Rect{220, 430, 100, 100}));
  EXPECT_EQ(HitNames(222, 432), std::vector<std::string>{"Lamp"});
  // The extra 0.02 is a little more than one frame of 1/60, enough to step past the end.
  app->Seconds(UIMotion::Duration(MotionKind::Dim) + 0.02);
  EXPECT_FLOAT_EQ(Drawn(0.3f).color.a, 1);
  EXPECT_EQ(motion->Playing(), MotionKind::None);
}

TEST_F(UIMotionTest, OnlyTheChildrenOfAPanelScaleWhileItsBackdropFades) {
  auto* backdrop = MakeImage(canvas, "Backdrop", {540, 960});
  backdrop->color = Grey(0.1f);
  MakeImage(backdrop->Owner(), "Card", {200, 200})->color = Grey(0.6f);
  auto* motion = backdrop->Owner()->Add<UIMotion>();
  motion->onShowHide = true;
  // The backdrop fills the screen, and scaling it would uncover the edges. With this set it keeps
  // its full rectangle and just fades, while the card on it also grows.
  motion->scaleChildrenOnly = true;
  backdrop->Owner()->SetShown(false);
  app->Frame();
  backdrop->Owner()->SetShown(true);
  app->Frame();
  EXPECT_EQ(Drawn(0.1f).rect, (Rect{0, 0, 540, 960}));
  EXPECT_LT(Drawn(0.1f).color.a, 1);
  EXPECT_LT(Drawn(0.6f).rect.width, 200);
}

TEST_F(UIMotionTest, APressedButtonSquashesAboutItsCentreAndSpringsBackOnRelease) {
  int clicks = 0;
  engine::UIButton* button = MakeButton(canvas, "Button", {100, 60}, {0, 0}, clicks);
  button->Get<engine::UIImage>()->color = Grey(0.9f);
  MakeImage(button->Owner(), "Label", {60, 20})->color = Grey(0.4f);
  const Rect whole{220, 450, 100, 60};
  Down(270, 480);
  // The tint multiplies the image's own colour, so the pressed button is looked up by 0.9 times
  // the red of pressedColor. Down() has run one frame by now, and the size has not yet changed.
  EXPECT_EQ(Drawn(0.9f * button->pressedColor.r).rect, whole) << "the press itself shows as a tint first";
  app->Seconds(0.1);
  Call pressed = Drawn(0.9f * button->pressedColor.r);
  EXPECT_NEAR(pressed.rect.width, 100 * button->pressScale, 1e-3f);
  EXPECT_NEAR(pressed.rect.x + pressed.rect.width / 2, 270, 1e-3f);
  EXPECT_NEAR(Drawn(0.4f).rect.width, 60 * button->pressScale, 1e-3f) << "what is on it goes with it";
  // One pixel inside the laid-out corner, which the squashed button no longer covers when drawn.
  EXPECT_EQ(HitNames(221, 451).front(), "Button");
  Up(270, 480);
  EXPECT_EQ(clicks, 1);
  app->Seconds(0.3);
  EXPECT_EQ(Drawn(0.9f).rect, whole);

  // One that stays down keeps its pressed look after the click.
  button->staysDown = true;
  Down(270, 480);
  Up(270, 480);
  app->Seconds(0.3);
  EXPECT_EQ(clicks, 2);
  EXPECT_NEAR(Drawn(0.9f * button->pressedColor.r).rect.width, 100 * button->pressScale, 1e-3f);
}

TEST_F(UIMotionTest, AScreenFadeWashesOverEveryCanvasAndClears) {
  MakeImage(MakeCanvas("Top", 5), "OnTop", {10, 10})->color = Grey(0.2f);
  MakeImage(canvas, "Below", {10, 10})->color = Grey(0.3f);
  engine::UIScreenFade::Begin({1, 0, 0, 0.8f}, 0.3f);
  std::vector<Call> calls = Draw();
  // Two images and the wash. The wash comes last, after the canvas with draw order 5, so it covers
  // both canvases.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls.back().what, "fill");
  EXPECT_EQ(calls.back().rect, (Rect{0, 0, 540, 960}));
  EXPECT_FLOAT_EQ(calls.back().color.a, 0.8f);
  app->Seconds(0.15);
  float a = Draw().back().color.a;
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 0.8f);
  // The wash is not among the hits; the two images are found through it, the canvas with the
  // higher draw order first.
  EXPECT_EQ(HitNames(270, 480), (std::vector<std::string>{"OnTop", "Below"}));
  app->Seconds(0.2);
  EXPECT_EQ(Draw().size(), 2u);
}

// Less motion asked for: every motion shows its end at once (a panel whole and opaque from its
// first frame, gone the frame it is hidden, a cleared picture gone, no shake), a pressed button
// keeps its size, no wash covers a switch; hits and shown states are as with motion.
TEST_F(UIMotionTest, WithMotionReducedEveryMotionShowsItsEndAtOnce) {
  // The setting is static and does not belong to this test's app, so it has to be put back at the
  // end for the tests that run later. The checks are EXPECTs, which let the test run on to that
  // line when one fails.
  UIMotion::SetReduced(true);
  auto* panel = MakeImage(canvas, "Panel", {200, 100});
  panel->color = Grey(0.5f);
  auto* motion = panel->Owner()->Add<UIMotion>();
  motion->onShowHide = true;
  panel->Owner()->SetShown(false);
  app->Frame();
  panel->Owner()->SetShown(true);
  Call first = Drawn(0.5f);
  EXPECT_EQ(first.rect, (Rect{170, 430, 200, 100}));
  EXPECT_FLOAT_EQ(first.color.a, 1);
  app->Frame();
  // The panel was drawn above, so the missing afterimage comes from reduced motion and not from
  // the rule for elements that were never drawn.
  panel->Owner()->SetShown(false);
  EXPECT_EQ(Drawn(0.5f).what, "none") << "no afterimage";
  panel->Owner()->SetShown(true);
  for (MotionKind kind : {MotionKind::Pop, MotionKind::Shake}) {
    motion->Play(kind);
    // Play() leaves nothing playing, so no frame has to pass before the element is at its end
    // state.
    EXPECT_EQ(motion->Playing(), MotionKind::None);
    EXPECT_EQ(Drawn(0.5f).rect, (Rect{170, 430, 200, 100}));
  }

  int clicks = 0;
  // Centred at y 480 + 300 = 780, which keeps it clear of the panel at y 430 to 530.
  engine::UIButton* button = MakeButton(canvas, "Button", {100, 60}, {0, 300}, clicks);
  button->Get<engine::UIImage>()->color = Grey(0.9f);
  Down(270, 780);
  app->Seconds(0.1);
  EXPECT_EQ(Drawn(0.9f * button->pressedColor.r).rect, (Rect{220, 750, 100, 60})) << "tinted, not squashed";
  Up(270, 780);
  EXPECT_EQ(clicks, 1);

  engine::UIScreenFade::Begin({1, 0, 0, 0.8f}, 0.3f);
  for (const Call& c : Draw()) EXPECT_FALSE(c.what == "fill" && c.rect == (Rect{0, 0, 540, 960})) << "no wash";
  UIMotion::SetReduced(false);
}

}  // namespace
