#include "game/share/core/PointerInput.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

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

bool PointerInput::ToWorldAtDepth(engine::Vec2 screen, float worldZ, engine::Vec3& out) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  float distance = std::abs(camera->GetTransform().Position().z - worldZ);
  engine::Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, distance});
  out = {p.x, p.y, worldZ};
  return true;
}

}  // namespace game
