/*
 * Steps coroutines up to their next wait, wakes them from a per-frame pass, and runs named
 * component methods after a delay. Starting a routine runs it straight to its first wait, where
 * the awaiter notes in its RoutineState what it waits for. Advance resumes those whose frame or
 * time has come, while a routine that waits for another is resumed by Finish when that one ends.
 * Stopping only sets a flag; Advance later drops the state, and with it the coroutine frame.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineState.h"

namespace engine {
namespace {
// Game time is a sum of float frame times; a wait of 1.0 s must not miss its frame by rounding.
constexpr double TimeEpsilon = 1e-6;
}  // namespace

// Returning normally lets the coroutine reach its final suspend, so Resume sees done() and Finish
// wakes its waiters as after a normal end.
void Routine::promise_type::unhandled_exception() { Log::Error("A routine ended with an exception; it was stopped."); }

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  started = RoutineScheduler::Get().StartChild(parent.promise().state->shared_from_this(), child);
  // False lets the parent go on at once: the child ended in its first step, or was not started
  // because the owner is gone.
  return started && !started->finished;
}

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->finished && s->owner;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  auto s = target.lock();
  return !s || s->finished;
}

bool RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> waiting) {
  auto s = target.lock();
  RoutineState* raw = waiting.promise().state;
  if (!s || s->finished || !raw) return false;
  auto me = raw->shared_from_this();
  me->wait = RoutineState::Wait::Routine;
  me->waitingFor = s;
  s->waiters.push_back(me);
  return true;
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineState* s = h.promise().state;
  s->wait = RoutineState::Wait::Frame;
  // A routine that waits in frame 10 gets 11, so the pass of frame 10 cannot resume it again.
  s->resumeFrame = Time::FrameCount() + 1;
}

void SecondsAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineState* s = h.promise().state;
  s->wait = RoutineState::Wait::Seconds;
  s->resumeTime = Time::GameTime() + seconds;
}

RoutineScheduler& RoutineScheduler::Get() {
  static RoutineScheduler scheduler;
  return scheduler;
}

std::shared_ptr<RoutineState> RoutineScheduler::Launch(Component* owner,
                                                       std::coroutine_handle<Routine::promise_type> handle) {
  if (!handle) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->owner = owner;
  state->handle = handle;
  handle.promise().state = state.get();
  _routines.push_back(state);
  Resume(state);
  return state;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  // The handle has left `routine`, so without an owner it must be destroyed here or the frame
  // leaks.
  auto handle = routine.Release();
  if (!owner) {
    if (handle) handle.destroy();
    return {};
  }
  return RoutineHandle(Launch(owner, handle));
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(std::shared_ptr<RoutineState> parent,
                                                           std::coroutine_handle<Routine::promise_type> child) {
  Component* owner = parent ? parent->owner.Get() : nullptr;
  if (!owner) {
    if (child) child.destroy();
    return nullptr;
  }
  // Register the wait before the child's first step, so a child that ends at once resumes nobody.
  auto state = std::make_shared<RoutineState>();
  state->owner = owner;
  state->handle = child;
  child.promise().state = state.get();
  _routines.push_back(state);
  Resume(state);
  if (!state->finished) {
    parent->wait = RoutineState::Wait::Routine;
    parent->waitingFor = state;
    state->waiters.push_back(parent);
  }
  return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  // Resuming a coroutine that is already executing is undefined, hence the running check.
  if (state->finished || state->running) return;
  if (!state->owner) {
    state->finished = true;
    return;
  }
  // Cleared before the resume, since the next co_await sets a new wait during it.
  state->wait = RoutineState::Wait::None;
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->handle.done() || state->finished) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
  state->finished = true;
  // A waiter is resumed only while it still waits for this very routine; expired or outdated
  // entries are skipped.
  auto waiters = std::move(state->waiters);
  state->waiters.clear();
  // A routine that waited for this one goes on in the same frame.
  for (auto& w : waiters)
    if (auto waiter = w.lock())
      if (waiter->wait == RoutineState::Wait::Routine && waiter->waitingFor.lock() == state) Resume(waiter);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto s = handle.State()) {
    // Only marked here, because a routine may stop itself and its frame must outlive the current
    // step.
    s->finished = true;
    s->waiters.clear();
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Children are stopped too, as StartChild gives them their parent's owner.
  for (auto& s : _routines)
    if (s->owner.Get() == owner) {
      s->finished = true;
      s->waiters.clear();
    }
}

int RoutineScheduler::RunningCount() const {
  int n = 0;
  for (auto& s : _routines)
    if (!s->finished && s->owner) ++n;
  return n;
}

void RoutineScheduler::CallLater(Component* owner, const std::string& method, float seconds) {
  if (!owner) return;
  _calls.push_back({Ref<Component>(owner), method, Time::GameTime() + seconds, _callOrder++});
}

void RoutineScheduler::CancelCall(const Component* owner, const std::string& method) {
  std::erase_if(_calls, [&](const DelayedCall& c) { return c.owner.Get() == owner && c.method == method; });
}

bool RoutineScheduler::IsCallPending(const Component* owner, const std::string& method) const {
  for (auto& c : _calls)
    if (c.owner.Get() == owner && c.method == method) return true;
  return false;
}

void RoutineScheduler::Advance() {
  int64_t frame = Time::FrameCount();
  double now = Time::GameTime();
  // Routines started during this pass already ran their first step.
  size_t count = _routines.size();
  for (size_t i = 0; i < count && i < _routines.size(); ++i) {
    // Copied, because a resumed routine may start another, and that push_back can move the list's
    // elements while Resume still uses its reference.
    auto state = _routines[i];
    if (state->finished) continue;
    if (!state->owner) {
      state->finished = true;
      continue;
    }
    // At game time 0.9999995 a wait until 1.0 is due, as adding 0.000001 takes it past 1.0. Waits
    // for a routine are never due here.
    bool due = (state->wait == RoutineState::Wait::Frame && frame >= state->resumeFrame) ||
               (state->wait == RoutineState::Wait::Seconds && now + TimeEpsilon >= state->resumeTime);
    if (due) Resume(state);
  }
  std::erase_if(_routines, [](auto& s) { return (s->finished || !s->owner) && !s->running; });

  // Delayed calls in the order they fall due; a call scheduled by a call waits for its own time.
  std::vector<DelayedCall> due;
  for (auto it = _calls.begin(); it != _calls.end();) {
    if (!it->owner) {
      it = _calls.erase(it);
    } else if (now + TimeEpsilon >= it->due) {
      // Taken off the list before any call runs, so the called methods can add or cancel calls
      // without upsetting this loop.
      due.push_back(*it);
      it = _calls.erase(it);
    } else {
      ++it;
    }
  }
  // Calls due at 2.0 (order 5), 1.9 (order 7) and 2.0 (order 6) run as 7, 5, 6.
  std::stable_sort(due.begin(), due.end(),
                   [](auto& a, auto& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
  for (auto& call : due) {
    Component* owner = call.owner.Get();
    // An earlier call in this pass may have destroyed the owner.
    if (!owner) continue;
    if (!owner->CallMethod(call.method))
      Log::Warning("Delayed call " + call.method + " of " + owner->TypeName() + " found no such method.");
  }
}

void RoutineScheduler::Reset() {
  _routines.clear();
  _calls.clear();
}

}  // namespace engine
