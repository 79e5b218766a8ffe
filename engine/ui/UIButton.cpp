/*
 * Turns pointer events and the clickable flag into a tap callback, a tint and a squash scale.
 * Events and the late frame step both end in ApplyTint, which compares the wanted look with the
 * current one. The scale is not stepped per frame: SetPressedLook stores where and when a change
 * began, and DrawScale works out the rest from game time.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIMotion.h"

namespace engine {

void UIButton::Describe(TypeInfo& type) {
  type.Field("clickable", &UIButton::clickable)
      .Field("tintTarget", &UIButton::tintTarget)
      .Field("pressedColor", &UIButton::pressedColor)
      .Field("disabledColor", &UIButton::disabledColor)
      .Field("pressScale", &UIButton::pressScale)
      .Field("staysDown", &UIButton::staysDown);
}

namespace {
constexpr float SquashIn = 0.06f, SquashOut = 0.2f;
}  // namespace

float UIButton::DrawScale() const {
  if (UIMotion::Reduced()) return 1;
  float elapsed = static_cast<float>(Time::GameTime() - _lookSince);
  // Evaluate clamps its time, so the scale rests at pressScale after SquashIn. From 1 towards 0.9,
  // 0.03 s is half way in time, OutQuad gives 0.75 and the scale is 0.925.
  if (_lookDown) return _lookFrom + (pressScale - _lookFrom) * Evaluate(Ease::OutQuad, elapsed / SquashIn);
  // Back with a small overshoot, as a spring would.
  return _lookFrom + (1 - _lookFrom) * Evaluate(Ease::OutBack, elapsed / SquashOut);
}

void UIButton::SetPressedLook(bool down) {
  if (down == _lookDown) return;
  // Must be read before _lookDown and _lookSince change, as DrawScale uses both; a release in
  // mid-squash then starts from the scale reached, without a jump.
  _lookFrom = DrawScale();
  _lookDown = down;
  _lookSince = Time::GameTime();
}

unsigned UIButton::PointerEventsTaken() const {
  // Taken even when not clickable, so a disabled button keeps these events from handlers above it.
  return Bit(PointerEventType::Down) | Bit(PointerEventType::Up) | Bit(PointerEventType::Click);
}

void UIButton::OnPointerEvent(PointerEventType type, PointerEvent& event) {
  switch (type) {
    case PointerEventType::Down:
      _pressed = clickable;
      break;
    case PointerEventType::Up:
      _pressed = false;
      break;
    case PointerEventType::Click:
      // Latched before the listeners run, so they already find the button down.
      if (clickable && staysDown) _latched = true;
      if (clickable) onTap.Fire();
      break;
    default:
      break;
  }
  ApplyTint();
}

UIGraphic* UIButton::Target() const {
  // Without a target set, the button shows its state on its own graphic.
  if (tintTarget) return tintTarget.Get();
  return Get<UIGraphic>();
}

void UIButton::ApplyTint() {
  SetPressedLook(clickable && LooksPressed());
  UIGraphic* target = Target();
  // When the target changes, the graphic tinted before goes back to white, or it would keep the
  // old state's colour.
  if (_tinted && _tinted.Get() != target) _tinted->SetTint(Color::White());
  _tinted = target;
  if (!target) return;
  if (!clickable)
    target->SetTint(disabledColor);
  else if (LooksPressed())
    target->SetTint(pressedColor);
  else
    target->SetTint(Color::White());
}

void UIButton::OnShown() { ApplyTint(); }

void UIButton::OnHidden() {
  _pressed = false;
  _lookDown = false;
  _lookFrom = 1;
  // A start this far back counts as a finished animation, so the button is at rest when shown
  // again.
  _lookSince = -1e9;
  if (_tinted) _tinted->SetTint(Color::White());
  _tinted = nullptr;
}

// clickable and the colours are plain fields that code may change at any time.
void UIButton::OnLateFrame() { ApplyTint(); }

}  // namespace engine
