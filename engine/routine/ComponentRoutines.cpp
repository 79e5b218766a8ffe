/*
 * Ties routines and delayed calls to the component they are made on by passing `this` as the owner
 * to the one shared scheduler; StopRoutine passes just the handle, so it can also stop a routine
 * that another component owns.
 */
#include "engine/core/Component.h"
#include "engine/routine/RoutineScheduler.h"

// Component's routine and delayed-call helpers forward to the scheduler.
namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) {
  return RoutineScheduler::Get().Start(this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Get().Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }
void Component::CallLater(const std::string& method, float seconds) {
  RoutineScheduler::Get().CallLater(this, method, seconds);
}
void Component::CancelCall(const std::string& method) { RoutineScheduler::Get().CancelCall(this, method); }
bool Component::IsCallPending(const std::string& method) const {
  return RoutineScheduler::Get().IsCallPending(this, method);
}

}  // namespace engine
