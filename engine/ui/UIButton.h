#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class TypeInfo;
class UIGraphic;

/// A click target. A click is a press and a release on the same element by the same pointer,
/// without a drag in between. While pressed its target graphic is tinted.
class UIButton : public Component, public PointerHandler {
 public:
  static void Describe(TypeInfo& type);

  bool clickable = true;
  Ref<UIGraphic> tintTarget;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  UIEvent<> onClick;

  unsigned PointerEventsTaken() const override;
  void OnPointerEvent(PointerEventType type, PointerEvent& event) override;
  bool IsPressed() const { return _pressed; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  void ApplyTint();
  UIGraphic* Target() const;
  Ref<UIGraphic> _tinted;  // the graphic that carries this button's tint now
  bool _pressed = false;
};

}  // namespace engine
