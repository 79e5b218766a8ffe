/*
 * Checks when coroutine routines and delayed calls run, stop and get freed, counted in whole
 * frames. The fixture builds an app with a scene object and a component on it; tests start
 * coroutines or named calls through that component and then step the app by hand. Notes in the log
 * carry the frame number at which they were made, so comparing strings checks order and timing
 * together. The app has to be stepped for anything past a routine's first suspension to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;
using engine::NextFrame;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::WaitSeconds;

int64_t Now() { return engine::Time::FrameCount(); }

// Owns the routines of a test and notes the frames at which things happen.
class Runner : public engine::Component {
 public:
  std::vector<std::string> log;
  /// Where the notes go when not into its own log: one that outlives this runner.
  std::vector<std::string>* sink = nullptr;
  // Stamps the text with the current frame, so a note made at frame 75 reads "woke@75". The sink
  // is looked up on each call, so setting it later redirects only the notes that follow.
  void Note(const std::string& what) { (sink ? *sink : log).push_back(what + "@" + std::to_string(Now())); }
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  // CallLater takes a method by its name as text; Ping and Pong are the names registered here for
  // it to find.
  static void Describe(engine::TypeInfo& type) { type.Method("Ping", &Runner::Ping).Method("Pong", &Runner::Pong); }
};

// Sets a flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
  // May be null, for tests that do not ask whether the frame was freed; the destructor checks for
  // that.
  std::shared_ptr<bool> gone;
  ~FrameGuard() {
    if (gone) *gone = true;
  }
};

// The fixture takes the plain name Routine in this namespace, which is why the coroutines below
// spell their return type engine::Routine.
class Routine : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before every test but the registry is shared by the whole process, so the type is
    // registered only if an earlier test has not done so.
    if (!engine::TypeRegistry::Get().Find("RoutineRunner"))
      engine::TypeRegistry::Get().Register<Runner>("RoutineRunner", &Runner::Describe);
    app = std::make_unique<test::TestApp>();
    owner = SceneObject::Create("Owner");
    runner = owner->Add<Runner>();
    app->Frame();
  }
  void TearDown() override { app.reset(); }

  std::unique_ptr<test::TestApp> app;
  SceneObject* owner = nullptr;
  Runner* runner = nullptr;
};

engine::Routine Steps(Runner* r) {
  r->Note("start");
  co_await NextFrame();
  r->Note("after frame");
  co_await NextFrame();
  r->Note("end");
}

TEST_F(Routine, FirstStepRunsAtOnceThenOneStepAFrame) {
  int64_t start = Now();
  RoutineHandle handle = runner->StartRoutine(Steps(runner));
  ASSERT_EQ(runner->log, std::vector<std::string>{"start@" + std::to_string(start)}) << "before StartRoutine returns";
  EXPECT_TRUE(handle.IsRunning());
  app->Frame(3);
  EXPECT_EQ(runner->log,
            (std::vector<std::string>{"start@" + std::to_string(start), "after frame@" + std::to_string(start + 1),
                                      "end@" + std::to_string(start + 2)}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0);
}

engine::Routine Wait(Runner* r, float seconds) {
  co_await WaitSeconds(seconds);
  r->Note("woke");
}

TEST_F(Routine, WaitSecondsResumesAtTheFrameWhereTheTimeHasPassed) {
  // At the fixed 1/60 s step: exactly this many frames, not one fewer or more.
  struct Case {
    float seconds;
    int frames;
  };
  // At 60 steps a second 0.02 s is 1.2 frames, so the wait rounds up and ends at frame 2, while
  // 0.1 s is 6 frames exactly.
  const Case cases[] = {{1.0f, 60}, {0.5f, 30}, {2.0f, 120}, {0.1f, 6}, {1.0f / 60.0f, 1}, {0.0f, 0}, {0.02f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    runner->log.clear();
    int64_t start = Now();
    runner->StartRoutine(Wait(runner, c.seconds));
    // A zero wait resumes at the routine step of the next frame it is due in.
    int frames = std::max(c.frames, 1);
    app->Frame(frames - 1);
    if (c.frames > 0) {
      EXPECT_TRUE(runner->log.empty()) << "not earlier";
    }
    // Runs the waking frame and two more: the single entry shows that the routine woke once, and
    // its stamp shows in which frame.
    app->Frame(3);
    ASSERT_EQ(runner->log.size(), 1u);
    EXPECT_EQ(runner->log[0], "woke@" + std::to_string(start + frames));
  }
}

TEST_F(Routine, WaitStartedInsideAFrameCountsFromThatFrame) {
  // Started from a frame hook; the frame's own time already counts.
  struct Starter : engine::Component {
    Runner* r = nullptr;
    bool started = false;
    int64_t at = 0;
    void OnFrame() override {
      // OnFrame is called again in later frames; without this flag each of them would start
      // another wait.
      if (started) return;
      started = true;
      at = Now();
      StartRoutine(Wait(r, 1.0f));
    }
  };
  auto* starter = owner->Add<Starter>();
  starter->r = runner;
  // The first frame starts the wait and the other 60 use up its second, so the last one run is the
  // frame at + 60.
  app->Frame(61);
  ASSERT_TRUE(starter->started);
  ASSERT_EQ(runner->log.size(), 1u);
  EXPECT_EQ(runner->log[0], "woke@" + std::to_string(starter->at + 60));
}

engine::Routine Child(Runner* r, int frames) {
  r->Note("child start");
  // With zero frames the loop never suspends, so the child starts and ends within one step of its
  // parent.
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  r->Note("child end");
}

engine::Routine Parent(Runner* r, int childFrames) {
  r->Note("parent start");
  co_await Child(r, childFrames);
  r->Note("parent on");
  co_await NextFrame();
  r->Note("parent end");
}

TEST_F(Routine, AnAwaitedChildLetsTheParentGoOnInTheFrameItEnds) {
  struct Case {
    int childFrames;
  };
  // For 2 child frames the parent starts at s, goes on at s + 2 together with the child's end, and
  // ends at s + 3. The zero case covers a child that is finished before the parent could suspend.
  for (Case c : {Case{2}, Case{0}, Case{1}}) {
    SCOPED_TRACE(c.childFrames);
    runner->log.clear();
    int64_t s = Now();
    auto at = [s](const char* what, int frame) { return std::string(what) + "@" + std::to_string(s + frame); };
    runner->StartRoutine(Parent(runner, c.childFrames));
    app->Frame(c.childFrames + 2);
    EXPECT_EQ(runner->log,
              (std::vector<std::string>{at("parent start", 0), at("child start", 0), at("child end", c.childFrames),
                                        at("parent on", c.childFrames), at("parent end", c.childFrames + 1)}));
  }
}

engine::Routine AwaitHandle(Runner* r, RoutineHandle other) {
  co_await other;
  r->Note("other done");
}

TEST_F(Routine, AwaitingAHandleResumesWhenThatRoutineEnds) {
  int64_t s = Now();
  RoutineHandle waited = runner->StartRoutine(Wait(runner, 0.5f));
  runner->StartRoutine(AwaitHandle(runner, waited));
  app->Frame(31);
  EXPECT_EQ(runner->log,
            (std::vector<std::string>{"woke@" + std::to_string(s + 30), "other done@" + std::to_string(s + 30)}));
  // A handle that has ended already does not wait at all.
  runner->log.clear();
  runner->StartRoutine(AwaitHandle(runner, waited));
  // No frame is run in between, so the note must have been made inside StartRoutine.
  EXPECT_EQ(runner->log, std::vector<std::string>{"other done@" + std::to_string(Now())});
}

engine::Routine Forever(Runner* r, std::shared_ptr<bool> gone) {
  // The loop below has no exit, so this guard is destroyed only when the suspended coroutine frame
  // itself is.
  FrameGuard guard{gone};
  while (true) {
    r->Note("tick");
    co_await NextFrame();
  }
}

TEST_F(Routine, StopThroughTheHandleEndsIt) {
  auto gone = std::make_shared<bool>(false);
  RoutineHandle handle = runner->StartRoutine(Forever(runner, gone));
  app->Frame(2);
  // One tick at the start and one for each of the two frames.
  ASSERT_EQ(runner->log.size(), 3u);
  runner->StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  app->Frame(3);
  EXPECT_EQ(runner->log.size(), 3u);
  EXPECT_TRUE(*gone) << "the routine's frame is freed";
  // Stopping again, or an empty handle, is harmless.
  runner->StopRoutine(handle);
  runner->StopRoutine(RoutineHandle());
}

TEST_F(Routine, StopAllEndsEveryRoutineOfTheComponentOnly) {
  auto* other = SceneObject::Create("Other")->Add<Runner>();
  RoutineHandle a = runner->StartRoutine(Forever(runner, nullptr));
  RoutineHandle b = runner->StartRoutine(Steps(runner));
  RoutineHandle c = other->StartRoutine(Forever(other, nullptr));
  runner->StopAllRoutines();
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(c.IsRunning());
  size_t before = runner->log.size();
  app->Frame(2);
  EXPECT_EQ(runner->log.size(), before);
}

// Writes into a list that outlives the routine's owner.
engine::Routine Ticks(std::vector<std::string>* out, std::shared_ptr<bool> gone) {
  FrameGuard guard{gone};
  while (true) {
    out->push_back("tick");
    co_await NextFrame();
  }
}

TEST_F(Routine, ARoutineEndsWithItsOwner) {
  auto gone = std::make_shared<bool>(false);
  SceneObject* doomed = SceneObject::Create("Doomed");
  Runner* doomedRunner = doomed->Add<Runner>();
  // Ticks writes straight to the surviving runner's log, as a routine that noted through the
  // doomed runner would touch a destroyed object if it ran on.
  std::vector<std::string>* sink = &runner->log;
  RoutineHandle handle = doomedRunner->StartRoutine(Ticks(sink, gone));
  app->Frame();
  SceneObject::Destroy(doomed);
  app->Frame();
  // Counted after the frame that follows Destroy, so the test leaves open whether a last tick
  // falls in that frame and forbids later ones only.
  size_t ticks = sink->size();
  EXPECT_FALSE(handle.IsRunning());
  app->Frame(3);
  EXPECT_EQ(sink->size(), ticks) << "no step after the owner is gone";
  EXPECT_TRUE(*gone);
  EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0);
}

TEST_F(Routine, DelayedCallsFireAfterTheirSecondsAndCanBeCancelledByName) {
  int64_t s = Now();
  runner->CallLater("Ping", 1.0f);
  runner->CallLater("Pong", 0.5f);
  runner->CallLater("Pong", 2.0f);
  EXPECT_TRUE(runner->IsCallPending("Ping"));
  app->Frame(59);
  EXPECT_EQ(runner->log, std::vector<std::string>{"Pong@" + std::to_string(s + 30)});
  app->Frame();
  EXPECT_EQ(runner->log.back(), "Ping@" + std::to_string(s + 60));
  EXPECT_FALSE(runner->IsCallPending("Ping"));
  EXPECT_TRUE(runner->IsCallPending("Pong"));

  runner->CancelCall("Pong");  // every pending call of that name
  // Scheduled at s + 60, and 0.25 s is 15 frames, hence the Ping expected at s + 75.
  runner->CallLater("Ping", 0.25f);
  EXPECT_FALSE(runner->IsCallPending("Pong"));
  // Runs on to s + 150, past s + 120 where the cancelled Pong was due, so it would show in the log
  // had it survived.
  app->Frame(90);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"Pong@" + std::to_string(s + 30), "Ping@" + std::to_string(s + 60),
                                                   "Ping@" + std::to_string(s + 75)}));
}

// The doomed runner notes into the survivor's log, so a call that still ran would show there.
TEST_F(Routine, DelayedCallsAreDroppedWithTheirOwner) {
  SceneObject* doomed = SceneObject::Create("Doomed");
  Runner* doomedRunner = doomed->Add<Runner>();
  doomedRunner->sink = &runner->log;
  doomedRunner->CallLater("Ping", 0.5f);
  runner->CallLater("Pong", 0.5f);
  engine::Log::Capture capture;
  SceneObject::Destroy(doomed);
  app->Frame(60);
  // Both calls were made 60 frames ago and 0.5 s is 30 frames, so the surviving one ran 30 frames
  // before now.
  EXPECT_EQ(runner->log, std::vector<std::string>{"Pong@" + std::to_string(Now() - 30)})
      << "only the survivor's call ran";
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(Routine, ADelayedCallOfAMissingMethodWarnsOnce) {
  runner->CallLater("NoSuchMethod", 0.1f);
  // Capturing starts after CallLater has returned, so the warning counted is one given while the
  // frames run. The call is due at frame 6, and the four frames after it would show a repeat.
  engine::Log::Capture capture;
  app->Frame(10);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "NoSuchMethod"), 1);
}

}  // namespace
