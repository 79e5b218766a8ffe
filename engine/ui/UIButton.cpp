#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void UIButton::Describe(TypeInfo& type) {
  type.Field("clickable", &UIButton::clickable)
      .Field("tintTarget", &UIButton::tintTarget)
      .Field("pressedColor", &UIButton::pressedColor)
      .Field("disabledColor", &UIButton::disabledColor);
}

unsigned UIButton::PointerEventsTaken() const {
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
      if (clickable) onClick.Fire();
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
  UIGraphic* target = Target();
  if (_tinted && _tinted.Get() != target) _tinted->SetTint(Color::White());
  _tinted = target;
  if (!target) return;
  if (!clickable)
    target->SetTint(disabledColor);
  else if (_pressed)
    target->SetTint(pressedColor);
  else
    target->SetTint(Color::White());
}

void UIButton::OnEnable() { ApplyTint(); }

void UIButton::OnDisable() {
  _pressed = false;
  if (_tinted) _tinted->SetTint(Color::White());
  _tinted = nullptr;
}

// clickable and the colours are plain fields that code may change at any time.
void UIButton::OnLateFrame() { ApplyTint(); }

}  // namespace engine
