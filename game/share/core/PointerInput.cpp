#include "game/share/core/PointerInput.h"

#include "engine/input/Input.h"

namespace game {
using engine::Input;
using engine::TouchPhase;

PointerInput PointerInput::Read() {
  PointerInput p;
  if (Input::TouchCount() > 0) {
    engine::Touch touch = Input::GetTouch(0);
    p.isTouch = true;
    p.screenPosition = touch.position;
    p.pressed = touch.phase == TouchPhase::Began;
    p.held = touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
    p.released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    return p;
  }
  p.screenPosition = Input::MousePosition();
  p.pressed = Input::GetMouseButtonDown(0);
  p.held = Input::GetMouseButton(0);
  p.released = Input::GetMouseButtonUp(0);
  return p;
}

}  // namespace game
