#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

/// Runs the timed routines and delayed calls of every component, at their one point of the
/// frame. Both end with their owner.
class RoutineScheduler {
 public:
  /// The one scheduler; the frame advances it at step 7.
  static RoutineScheduler& Get();

  /// What Component::StartRoutine does: runs the first step now; a null owner starts
  /// nothing.
  RoutineHandle Start(Component* owner, Routine routine);
  /// Ends that routine; nothing when it has ended already.
  void Stop(const RoutineHandle& handle);
  /// Ends every routine `owner` owns.
  void StopAll(const Component* owner);
  /// Routines started and not ended, of every owner.
  int RunningCount() const;

  /// What Component::CallLater does: calls `method` by name at the first frame after
  /// `seconds` of game time; dropped if the owner is destroyed first.
  void CallLater(Component* owner, const std::string& method, float seconds);
  /// Drops every pending call of `method` on `owner`.
  void CancelCall(const Component* owner, const std::string& method);
  /// A call of `method` on `owner` is still to come.
  bool IsCallPending(const Component* owner, const std::string& method) const;

  /// Frame step: resumes due routines and runs due calls.
  void Advance();
  /// Drops every routine and call (a new run).
  void Reset();

  // Used by the awaiters.
  /// Starts `child` with the owner of `parent`, for a `co_await` of a routine.
  std::shared_ptr<RoutineState> StartChild(std::shared_ptr<RoutineState> parent,
                                           std::coroutine_handle<Routine::promise_type> child);
  /// Runs a routine to its next wait or its end, for the awaiters.
  void Resume(const std::shared_ptr<RoutineState>& state);

 private:
  struct DelayedCall {
    Ref<Component> owner;
    std::string method;
    double due;
    long long order;
  };
  std::shared_ptr<RoutineState> Launch(Component* owner, std::coroutine_handle<Routine::promise_type> handle);
  void Finish(const std::shared_ptr<RoutineState>& state);

  std::vector<std::shared_ptr<RoutineState>> _routines;
  std::vector<DelayedCall> _calls;
  long long _callOrder = 0;
};

}  // namespace engine
