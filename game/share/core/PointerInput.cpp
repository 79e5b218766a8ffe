/*
 * Merges touch and mouse into one per-frame pointer record, and projects a screen point onto a
 * plane of constant world z.
 */
#include "game/share/core/PointerInput.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {
using engine::Input;
using engine::TouchState;

PointerInput PointerInput::Read() {
  PointerInput p;
  // A touch returns early, so mouse values can never mix with touch values in one record.
  if (!Input::Touches().empty()) {
    engine::Touch touch = Input::Touches().front();
    p.isTouch = true;
    p.screenPosition = touch.position;
    p.pressed = touch.state == TouchState::Down;
    p.held = touch.state == TouchState::Moved || touch.state == TouchState::Held;
    p.released = touch.state == TouchState::Up || touch.state == TouchState::Cancelled;
    return p;
  }
  p.screenPosition = Input::MousePosition();
  p.pressed = Input::ButtonPressed(0);
  p.held = Input::ButtonHeld(0);
  p.released = Input::ButtonReleased(0);
  return p;
}

bool PointerInput::ToWorldAtDepth(engine::Vec2 screen, float worldZ, engine::Vec3& out) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  // Depth is measured from the camera: at z -10 with worldZ 0 the distance is 10. Abs makes it
  // work from either side of the plane.
  float distance = std::abs(camera->GetTransform().Position().z - worldZ);
  engine::Vec3 p = camera->ScreenToWorld({screen.x, screen.y, distance});
  out = {p.x, p.y, worldZ};
  return true;
}

}  // namespace game
