/*
 * Delays a win with a routine that waits before it touches the flag.
 */
#include "game/share/screens/WinAfter.h"

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/share/core/CallService.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
namespace {

engine::Routine WinLater(float seconds, bool* won) {
  co_await engine::WaitSeconds(seconds);
  // Tested after the wait: of two delays pending on one flag, only the first to finish calls
  // win().
  if (*won) co_return;
  *won = true;
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

}  // namespace

void WinAfter(engine::Component& level, float seconds, bool& won) { level.StartRoutine(WinLater(seconds, &won)); }

}  // namespace game
