/*
 * Checks the ready-made tweens by the pose they give an object after a known number of frames at
 * 60 a second. Angles are compared through AngleDiff, since the same direction may be reported as
 * 350 or -10. The wobble tests sample the angle after every frame and judge the widest swing, the
 * changes of side and the resting angle. Where a wobble draws random strays, the engine's
 * generator is seeded first so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "support/TestApp.h"

namespace {
using engine::Ease;
using engine::SceneObject;
using engine::Tweens;
using engine::Vec3;
using engine::WobbleStyle;

// Signed difference a - b in (-180, 180].
float AngleDiff(float a, float b) {
  // Adding 540, a full turn and a half, keeps the fmod argument positive for differences above
  // -540. For 10 and 350: -340 + 540 = 200, less 180 gives 20.
  float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
  // Half a turn comes out of the line above as -180 and is folded to 180, so it has one form only.
  return d == -180.0f ? 180.0f : d;
}

TEST(Tweens, RotateToTurnsTheShortestWay) {
  struct Case {
    float from, to, halfway;
  };
  // 350 to 10 passes through 0, and 30 to 300 goes down by 90, so it is at 345 halfway. 90 to 270
  // is equally long both ways and must go up. 45 to 405 is the same direction, so nothing turns.
  const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {30, 300, 345}, {0, 90, 45}, {90, 270, 180}, {45, 405, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    test::TestApp app;
    SceneObject* o = SceneObject::Create("o");
    o->GetTransform().SetRotation(engine::RotationZ(c.from));
    Tweens::RotateTo(o, Vec3(0, 0, c.to), 0.5f)->WithEase(Ease::Linear);
    app.Frame(15);
    EXPECT_NEAR(AngleDiff(o->GetTransform().AngleZ(), c.halfway), 0, 1e-3f);
    app.Frame(15);
    EXPECT_NEAR(AngleDiff(o->GetTransform().AngleZ(), c.to), 0, 1e-3f);
  }
}

TEST(Tweens, RotateToAimsAtTheWorldAngleUnderARotatedParent) {
  test::TestApp app;
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  parent->GetTransform().SetLocalRotation(engine::RotationZ(90));
  child->GetTransform().SetLocalRotation(engine::RotationZ(10));
  Tweens::RotateTo(child, Vec3(0, 0, 80), 0.5f);
  app.Frame(30);
  EXPECT_NEAR(AngleDiff(child->GetTransform().AngleZ(), 80), 0, 1e-3f);
  // World 80 under a parent at 90 is local -10, the same direction as 350.
  EXPECT_NEAR(AngleDiff(child->GetTransform().LocalAngleZ(), 350), 0, 1e-3f);
}

TEST(Tweens, ScaleAxisToMovesOneAxisFromItsStartValueAndLandsExactly) {
  struct Case {
    engine::Axis axis;
    float to;
    Vec3 halfway, end;
  };
  // From (2, 3, 4): the other two axes keep what they had.
  const Case cases[] = {{engine::Axis::X, 0, {1, 3, 4}, {0, 3, 4}},
                        {engine::Axis::Y, 1, {2, 2, 4}, {2, 1, 4}},
                        {engine::Axis::Z, 6, {2, 3, 5}, {2, 3, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    test::TestApp app;
    SceneObject* o = SceneObject::Create("o");
    // A start value different from the later one shows when the tween reads it: from 1, X would be
    // at 0.5 halfway instead of 1.
    o->GetTransform().SetLocalScale({1, 1, 1});
    auto tween = Tweens::ScaleAxisTo(o, c.axis, c.to, 0.5f)->WithEase(Ease::Linear)->WithDelay(0.1f);
    o->GetTransform().SetLocalScale({2, 3, 4});  // read when the tween starts, after its delay
    // 6 frames for the delay of 0.1 s, then 15 for half of the 0.5 s run.
    app.Frame(6 + 15);
    Vec3 s = o->GetTransform().LocalScale();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], c.halfway[i], 1e-4f) << "axis " << i;
    app.Frame(15);
    EXPECT_EQ(o->GetTransform().LocalScale(), c.end);
    EXPECT_FALSE(tween->IsRunning());
  }
}

TEST(Tweens, WobbleStaysWithinItsDegreesAndEndsExactlyAtTheStart) {
  struct Case {
    float seconds, degrees;
    WobbleStyle style;
  };
  const Case cases[] = {
      {1.0f, 20, {10, 90, true, true}}, {0.5f, 15, {20, 180, false, true}}, {0.8f, 30, {10, 45, true, false}},
      {0.3f, 10, {1, 0, false, true}},  {0.6f, 25, {30, 90, false, false}},
  };
  const float start = 30;
  // A stray near 90° leaves a wobble almost still, so "it moves" below holds for these seeds'
  // draws, not for every draw.
  uint64_t seed = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(seed);
    // Cases take seeds 2, 3, 4 and so on; the trace above is made before the increment, so it
    // names the seed in use. Reordering the cases changes their draws.
    engine::Random::Seed(seed++);
    test::TestApp app;
    SceneObject* o = SceneObject::Create("o");
    o->GetTransform().SetLocalRotation(engine::RotationZ(start));
    auto wobble = Tweens::Wobble(o, c.seconds, c.degrees, c.style);
    float widest = 0;
    int frames = 0;
    // The cap keeps a wobble that never ends from hanging the test; the frame count below then
    // fails instead.
    while (wobble->IsRunning() && frames < 600) {
      app.Frame();
      ++frames;
      widest = std::max(widest, std::fabs(AngleDiff(o->GetTransform().AngleZ(), start)));
    }
    // Rounded because a float such as 0.8f times 60 need not be exactly 48.
    EXPECT_EQ(frames, static_cast<int>(std::lround(c.seconds * 60)));
    EXPECT_LE(widest, c.degrees + 1e-3f);
    EXPECT_GT(widest, c.degrees * 0.1f);
    EXPECT_NEAR(AngleDiff(o->GetTransform().AngleZ(), start), 0, 1e-4f);
    // Ten more frames show that nothing moves the object once the wobble has ended.
    app.Frame(10);
    EXPECT_NEAR(AngleDiff(o->GetTransform().AngleZ(), start), 0, 1e-4f);
  }
}

TEST(Tweens, WobbleSwingsSideToSideAndDiesDownOnlyWhenAsked) {
  for (bool diesDown : {true, false}) {
    SCOPED_TRACE(diesDown);
    test::TestApp app;
    SceneObject* o = SceneObject::Create("o");
    // No stray: every swing goes to the other side with all the degrees the dying down leaves.
    Tweens::Wobble(o, 1.0f, 20, {.swingsPerSecond = 10, .stray = 0, .diesDown = diesDown, .strayEachSwing = true});
    float lastFifth = 0, previous = 0;
    int sideChanges = 0;
    for (int frame = 1; frame <= 60; ++frame) {
      app.Frame();
      float d = AngleDiff(o->GetTransform().AngleZ(), 0);
      // The first frame has no earlier side to compare with. The last is left out because the
      // wobble is back at 0 there, which would count as a change of side after a positive swing.
      if (frame > 1 && (d > 0) != (previous > 0) && frame < 60) ++sideChanges;
      previous = d;
      // Frames 48 to 59 are the last fifth of the second without its resting frame.
      if (frame >= 48 && frame < 60) lastFifth = std::max(lastFifth, std::fabs(d));
    }
    // Ten swings have nine changes of side between them; the bound leaves one to spare. The limits
    // below are 7 degrees for a wobble that dies down and 16 for one that does not.
    EXPECT_GE(sideChanges, 8);
    if (diesDown)
      EXPECT_LT(lastFifth, 0.35f * 20);
    else
      EXPECT_GT(lastFifth, 0.8f * 20);
  }
}

}  // namespace
