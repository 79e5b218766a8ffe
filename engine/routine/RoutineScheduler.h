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
  static RoutineScheduler& Get();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  int RunningCount() const;

  void CallLater(Component* owner, const std::string& method, float seconds);
  void CancelCall(const Component* owner, const std::string& method);
  bool IsCallPending(const Component* owner, const std::string& method) const;

  /// Frame step: resumes due routines and runs due calls.
  void Advance();
  void Reset();

  // Used by the awaiters.
  std::shared_ptr<RoutineState> StartChild(std::shared_ptr<RoutineState> parent,
                                           std::coroutine_handle<Routine::promise_type> child);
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
