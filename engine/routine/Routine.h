#pragma once
// The one engine header that includes <coroutine>, so that a toolchain without it can map it here.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// libc++ 13 (emscripten's) has only the coroutine TS; clang finds its traits there by itself.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <memory>

namespace engine {

class Component;
struct RoutineState;

/// A timed routine: a coroutine that waits with `co_await NextFrame()`, `co_await
/// WaitSeconds(s)`, `co_await otherRoutine` (started as a child, waited for) or
/// `co_await handle`. Start one with Component::StartRoutine; it belongs to that component.
class Routine {
 public:
  /// What the compiler needs of a routine; code never touches it.
  struct promise_type {
    RoutineState* state = nullptr;  // owned by the scheduler, which owns this frame
    /// The routine a coroutine call returns, suspended before its first step.
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    /// Nothing runs until the scheduler starts it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    /// Stays for the scheduler to end and free.
    std::suspend_always final_suspend() noexcept { return {}; }
    /// A routine returns nothing.
    void return_void() {}
    /// An exception out of a routine is logged and ends that routine only.
    void unhandled_exception();
  };

  /// Takes the coroutine over; `other` is left empty.
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  /// Frees a routine that was never started.
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  /// Awaiting a routine starts it as a child of the same owner and resumes when it ends.
  struct ChildAwaiter {
    /// The routine to start.
    std::coroutine_handle<promise_type> child;
    /// Its state once started.
    std::shared_ptr<RoutineState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  /// `co_await Make()` starts the routine as a child and waits for it.
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), nullptr}; }

  /// Hands the coroutine to the scheduler, which owns it from then on.
  std::coroutine_handle<promise_type> Release() {
    auto h = _handle;
    _handle = nullptr;
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
  std::coroutine_handle<promise_type> _handle;
};

/// A started routine. Reads as not running once it ended, was stopped or its owner is gone.
class RoutineHandle {
 public:
  /// A handle to no routine: not running.
  RoutineHandle() = default;
  /// Made by the scheduler; it does not keep the routine alive.
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
  /// Started and not yet ended, stopped or left by a destroyed owner.
  bool IsRunning() const;
  /// IsRunning().
  explicit operator bool() const { return IsRunning(); }
  /// Forgets the routine; it runs on.
  void Reset() { _state.reset(); }
  /// Its state while the scheduler holds it; for the routine module.
  std::shared_ptr<RoutineState> State() const { return _state.lock(); }

  struct Awaiter {
    /// The routine waited for.
    std::weak_ptr<RoutineState> target;
    bool await_ready() const noexcept;
    bool await_suspend(std::coroutine_handle<Routine::promise_type> waiting);
    void await_resume() const noexcept {}
  };
  /// `co_await handle` resumes when that routine ends (at once when it has).
  Awaiter operator co_await() const { return Awaiter{_state}; }

 private:
  std::weak_ptr<RoutineState> _state;
};

/// What NextFrame() returns; only for co_await.
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
/// What WaitSeconds() returns; only for co_await.
struct SecondsAwaiter {
  /// Game time to wait.
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

/// Resumes in the next frame.
inline NextFrameAwaiter NextFrame() { return {}; }
/// Resumes in the first frame at which `seconds` of game time have passed.
inline SecondsAwaiter WaitSeconds(float seconds) { return {seconds}; }

}  // namespace engine
