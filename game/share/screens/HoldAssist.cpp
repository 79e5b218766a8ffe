/*
 * Remembers the frame in which a hold was latched, so that a later press can be told from the one
 * that began it.
 */
#include "game/share/screens/HoldAssist.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/share/manager/SaveManager.h"

namespace game {

bool HoldAssist::Enabled() { return SaveManager::IsHoldAssistEnabled(); }

void HoldAssist::Latch() {
  latched = true;
  latchedFrame = engine::Time::FrameCount();
}

bool HoldAssist::AnyPress() {
  if (engine::Input::ButtonPressed(0)) return true;
  for (const engine::Touch& touch : engine::Input::Touches())
    if (touch.state == engine::TouchState::Down) return true;
  return false;
}

bool HoldAssist::EndedByTap() {
  // Latched in frame 50, the hold ignores a press in frame 50 and ends with one in 51 or later.
  if (!latched || engine::Time::FrameCount() <= latchedFrame || !AnyPress()) return false;
  latched = false;
  return true;
}

}  // namespace game
