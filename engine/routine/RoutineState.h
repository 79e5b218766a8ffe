#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

/// Private to the routine module: one running routine and what it waits for.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  /// What a routine waits for between two steps.
  enum class Wait { None, Frame, Seconds, Routine };
  /// The component it belongs to; the routine ends when it is gone.
  Ref<Component> owner;
  /// The coroutine, owned here.
  std::coroutine_handle<Routine::promise_type> handle;
  /// What it waits for now.
  Wait wait = Wait::None;
  /// For Wait::Frame: the frame it resumes in.
  int64_t resumeFrame = 0;
  /// For Wait::Seconds: the game time it resumes at.
  double resumeTime = 0;
  /// For Wait::Routine: the routine it waits for.
  std::weak_ptr<RoutineState> waitingFor;
  /// The routines waiting for this one to end.
  std::vector<std::weak_ptr<RoutineState>> waiters;
  /// It ended or was stopped.
  bool finished = false;
  /// It is running a step now (it cannot be freed then).
  bool running = false;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

}  // namespace engine
