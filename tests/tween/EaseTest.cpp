/*
 * Checks the easing curves as pure functions of time, with no app or tween involved: a table pins
 * the ends and one inner point of each listed curve, and a fine sweep measures how far the back
 * eases overshoot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {
using engine::Ease;
using engine::Evaluate;

TEST(TweenEase, EveryEaseIsExactAtItsEndsAndFollowsItsCurve) {
  // One point inside each curve, worked out by hand from the textbook formulas.
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The in-out curves are sampled at 0.25, because symmetry puts them at 0.5 halfway whatever
  // their shape. OutElastic at 0.5 is 1 + 2^-5 * sin(150 degrees) = 1.015625.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, since tweens rely on landing on their target without rounding
    // error.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    // Outside 0..1 the time is clamped, so a late frame never flings a value past its end.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
  }
}

TEST(TweenEase, BackEasesOvershootByTheUsualTenPercent) {
  float outPeak = 0, inDip = 0;
  // Steps of 0.001 come close enough to the extreme for the 0.002 tolerance.
  for (int i = 0; i <= 1000; ++i) {
    float t = i / 1000.0f;
    outPeak = std::max(outPeak, Evaluate(Ease::OutBack, t));
    inDip = std::min(inDip, Evaluate(Ease::InBack, t));
  }
  EXPECT_NEAR(outPeak, 1.1f, 0.002f);
  EXPECT_NEAR(inDip, -0.1f, 0.002f);
}

}  // namespace
