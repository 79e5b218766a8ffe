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
  enum class Wait { None, Frame, Seconds, Routine };
  Ref<Component> owner;
  std::coroutine_handle<Routine::promise_type> handle;
  Wait wait = Wait::None;
  int64_t resumeFrame = 0;
  double resumeTime = 0;
  std::weak_ptr<RoutineState> waitingFor;
  std::vector<std::weak_ptr<RoutineState>> waiters;
  bool finished = false;
  bool running = false;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

}  // namespace engine
