/*
 * Runs the wait on the level's component; a repeated Start() is ignored, so one puzzle wins once.
 */
#include "game/share/screens/DelayedWin.h"

#include "engine/core/Component.h"
#include "game/share/core/CallService.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {

void DelayedWin::Start(engine::Component& level, float seconds) {
  if (started) return;
  started = true;
  level.StartRoutine(Wait(seconds));
}

engine::Routine DelayedWin::Wait(float seconds) {
  co_await engine::WaitSeconds(seconds);
  // Set before the call, so Won() is already true while win() runs.
  won = true;
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

}  // namespace game
