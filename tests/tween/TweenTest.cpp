/*
 * Steps tweens through a headless app at 60 frames a second and checks their values at known frame
 * counts, 15 frames being 0.25 s. Each test boots its own app before it makes objects or tweens.
 * The handles a test keeps let it ask about a tween after it has ended, and the manager's running
 * count shows whether ended tweens were let go. Linear easing is used where a value in mid-run has
 * to be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/TestApp.h"

namespace {
using engine::Ease;
using engine::RepeatMode;
using engine::SceneObject;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;

float ScaleX(SceneObject* o) { return o->GetTransform().LocalScale().x; }

// A tween that only records the value it is given.
std::shared_ptr<Tween> Recorder(SceneObject* o, float duration, float& out) {
  // The setter writes through a reference, so `out` must outlive the tween.
  return Tween::Create(o, duration, nullptr, [&out](SceneObject&, float v) { out = v; });
}

TEST(Tween, EndlessBackAndForthScaleReachesItsTargetAndReturnsWithoutDrift) {
  test::TestApp app;
  SceneObject* o = SceneObject::Create("o");
  auto t = Tweens::ScaleTo(o, Vec3(1.52f), 0.5f)->WithEase(Ease::InOutSine)->Repeat(-1, RepeatMode::BackAndForth);
  app.Frame(15);
  // Halfway through a run InOutSine stands at one half: 1 + 0.52 / 2 = 1.26.
  EXPECT_NEAR(ScaleX(o), 1.26f, 1e-3f);
  app.Frame(15);  // 0.5 s
  EXPECT_NEAR(ScaleX(o), 1.52f, 1e-4f);
  EXPECT_NEAR(o->GetTransform().LocalScale().y, 1.52f, 1e-4f);
  app.Frame(15);
  EXPECT_NEAR(ScaleX(o), 1.26f, 1e-3f);
  app.Frame(15);  // 1 s
  EXPECT_NEAR(ScaleX(o), 1.0f, 1e-4f);
  // One second is a run out and a run back, so every whole second must find the scale at 1 again.
  for (int second = 2; second <= 100; ++second) {
    app.Frame(60);
    ASSERT_NEAR(ScaleX(o), 1.0f, 1e-4f) << "at " << second << " s";
  }
  // Mid-run is where the curve is steepest, so a phase error would show most here.
  app.Frame(15);
  EXPECT_NEAR(ScaleX(o), 1.26f, 1e-3f);
  app.Frame(15);
  EXPECT_NEAR(ScaleX(o), 1.52f, 1e-4f);
  EXPECT_TRUE(t->IsRunning());
}

TEST(Tween, RestartLoopsCarryTheLeftoverTimeIntoTheNextRun) {
  // 0.41 s is no whole number of frames: dropping each run's overshoot loses most of a
  // run over 100 s.
  test::TestApp app;
  SceneObject* o = SceneObject::Create("o");
  float value = -1;
  auto t = Recorder(o, 0.41f, value)->WithEase(Ease::Linear)->Repeat(-1);
  app.Frame(6000);
  // 6000 frames are 100 s. 243 runs take 99.63 s, which leaves 0.37 s of the next one, so the
  // value is about 0.902.
  double expected = std::fmod(100.0, 0.41) / 0.41;
  EXPECT_NEAR(value, expected, 2e-3);
  EXPECT_EQ(t->RunsDone(), 243);
}

TEST(Tween, FiniteLoopsEndOnTheirLastValueAndCompleteOnce) {
  struct Case {
    int loops;
    RepeatMode type;
    float end;
  };
  // A loop count of 0 still plays one run. An even number of back-and-forth runs ends where it
  // began, at 0; an odd number ends at 1.
  const Case cases[] = {{1, RepeatMode::Restart, 1},
                        {0, RepeatMode::BackAndForth, 1},
                        {3, RepeatMode::Restart, 1},
                        {2, RepeatMode::BackAndForth, 0},
                        {3, RepeatMode::BackAndForth, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    test::TestApp app;
    SceneObject* o = SceneObject::Create("o");
    float value = -1;
    int completed = 0;
    auto t = Recorder(o, 0.25f, value)->WithEase(Ease::InQuad)->Repeat(c.loops, c.type)->WhenDone([&] { ++completed; });
    int runs = c.loops < 1 ? 1 : c.loops;
    // A run of 0.25 s takes 15 frames, so three runs are checked after 44 frames, still running,
    // and again after the 45th.
    app.Frame(15 * runs - 1);
    EXPECT_TRUE(t->IsRunning());
    EXPECT_EQ(completed, 0);
    app.Frame(1);
    EXPECT_FALSE(t->IsRunning());
    EXPECT_EQ(completed, 1);
    // Compared exactly: the last step has to land on the end value, not just near it.
    EXPECT_EQ(value, c.end);
    app.Frame(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(engine::TweenManager::Get().RunningCount(), 0);
  }
}

TEST(Tween, DiesWithItsTargetWithoutCompleting) {
  test::TestApp app;
  SceneObject* o = SceneObject::Create("o");
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  int completed = 0;
  auto own = Tweens::ScaleTo(o, Vec3(2), 1)->Repeat(-1)->WhenDone([&] { ++completed; });
  // This tween's target is never destroyed directly; it goes because its parent does.
  auto viaParent = Tweens::RotateTo(child, Vec3(0, 0, 90), 1)->WhenDone([&] { ++completed; });
  app.Frame(10);
  SceneObject::Destroy(o);
  SceneObject::Destroy(parent);
  // One frame is allowed for the destruction to reach both tweens.
  app.Frame(1);
  EXPECT_FALSE(own->IsRunning());
  EXPECT_FALSE(viaParent->IsRunning());
  EXPECT_EQ(own->Target(), nullptr);
  EXPECT_EQ(viaParent->Target(), nullptr);
  // Two seconds outlast the one-second rotation, so a tween that had lived on would have completed
  // by now.
  app.Frame(120);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(engine::TweenManager::Get().RunningCount(), 0);
  // What a caller may still do with a handle to a dead tween.
  own->Stop(true);
  own->WithEase(Ease::Linear)->Repeat(2);
  EXPECT_EQ(completed, 0);
  // Both dead tweens report a null target, yet stopping by null must not count them.
  EXPECT_EQ(Tweens::StopAll(nullptr), 0);
}

TEST(Tween, StopHaltsInPlaceOrJumpsToTheEnd) {
  test::TestApp app;
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  int completedA = 0, completedB = 0;
  auto ta = Tweens::ScaleTo(a, Vec3(3), 1)->WithEase(Ease::Linear)->WhenDone([&] { ++completedA; });
  auto ta2 = Tweens::RotateTo(a, Vec3(0, 0, 90), 1);
  auto tb = Tweens::ScaleTo(b, Vec3(3), 1)->WithEase(Ease::Linear)->Repeat(-1, RepeatMode::BackAndForth)->WhenDone([&] {
    ++completedB;
  });
  app.Frame(30);
  // Half of the linear second has passed: 1 + (3 - 1) / 2 = 2.
  float mid = ScaleX(a);
  EXPECT_NEAR(mid, 2.0f, 1e-3f);

  // The count covers both tweens on `a`, the scale and the rotation, and leaves the one on `b`
  // alone.
  EXPECT_EQ(Tweens::StopAll(a), 2);
  EXPECT_FALSE(ta->IsRunning());
  EXPECT_FALSE(ta2->IsRunning());
  EXPECT_TRUE(tb->IsRunning());
  app.Frame(30);
  EXPECT_EQ(ScaleX(a), mid);
  EXPECT_EQ(completedA, 0);

  // Endless: completing lands on the end of the run it is in (the way back, here).
  app.Frame(45);  // 1.75 s into b: second run, going back
  // Before this call `b` stands at 3 - 0.75 * 2 = 1.5, so the exact 1 below can only come from the
  // jump.
  tb->Stop(true);
  EXPECT_EQ(ScaleX(b), 1.0f);
  EXPECT_EQ(completedB, 1);
  // A second stop finds the tween already ended and must not complete it again.
  tb->Stop(true);
  EXPECT_EQ(completedB, 1);
  EXPECT_EQ(engine::TweenManager::Get().RunningCount(), 0);
}

TEST(Tween, DelayWaitsAndTheStartValueIsTakenWhenItStarts) {
  test::TestApp app;
  SceneObject* o = SceneObject::Create("o");
  auto t = Tweens::ScaleTo(o, Vec3(4), 0.5f)->WithEase(Ease::Linear)->WithDelay(0.5f);
  app.Frame(20);
  EXPECT_EQ(ScaleX(o), 1.0f);
  // Set after 20 of the 30 frames of delay. Halfway from 2 to 4 is the 3 expected below; a start
  // value read at creation, 1, would give 2.5.
  o->GetTransform().SetLocalScale(Vec3(2));
  app.Frame(10);  // the delay is over; the tween starts from 2
  app.Frame(15);
  EXPECT_NEAR(ScaleX(o), 3.0f, 1e-3f);
  app.Frame(15);
  EXPECT_EQ(ScaleX(o), 4.0f);
  EXPECT_FALSE(t->IsRunning());
}

TEST(Tween, WhenDoneMayStartAndStopTweens) {
  test::TestApp app;
  SceneObject* o = SceneObject::Create("o");
  auto endless = Tweens::RotateTo(o, Vec3(0, 0, 180), 1)->Repeat(-1);
  std::shared_ptr<Tween> next;
  // The callback changes the set of running tweens while a frame is under way. It holds `endless`
  // and `next` by reference, so both are declared outside it.
  auto first = Tweens::ScaleTo(o, Vec3(2), 0.25f)->WhenDone([&] {
    endless->Stop();
    next = Tweens::ScaleTo(o, Vec3(1), 0.25f)->WithEase(Ease::Linear);
  });
  app.Frame(15);
  ASSERT_TRUE(next);
  EXPECT_FALSE(endless->IsRunning());
  // Exactly 2 also shows that the tween started in the callback has not moved the object within
  // the same frame.
  EXPECT_EQ(ScaleX(o), 2.0f);
  app.Frame(15);
  EXPECT_EQ(ScaleX(o), 1.0f);
  EXPECT_FALSE(next->IsRunning());
}

TEST(Tween, NoTargetGivesAnEndedTweenAndAWarning) {
  test::TestApp app;
  // Capturing has to begin before the tween is made, since the warning comes at creation.
  engine::Log::Capture cap;
  auto t =
      Tweens::Wobble(nullptr, 1, 10, {.swingsPerSecond = 10, .stray = 90, .diesDown = true, .strayEachSwing = true})
          ->Repeat(-1);
  // The handle is a real one even without a target, so the chained Repeat above needs no null
  // check.
  EXPECT_FALSE(t->IsRunning());
  EXPECT_TRUE(cap.Has(engine::LogLevel::Warning, "without a target"));
  app.Frame(5);
  EXPECT_EQ(engine::TweenManager::Get().RunningCount(), 0);
}

}  // namespace
