#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class TypeInfo;
class UIGraphic;

/// A click target. A click is a press and a release on the same element by the same pointer,
/// without a drag in between. While pressed its target graphic is tinted and the button with
/// everything on it is drawn a little smaller (a squash that springs back on release; drawn
/// only, its rectangle stays).
class UIButton : public Component, public PointerHandler {
 public:
  static void Describe(TypeInfo& type);

  /// Takes clicks; a button that does not is drawn in disabledColor.
  bool clickable = true;
  /// The graphic tinted while pressed or disabled; its own graphic when null.
  Ref<UIGraphic> tintTarget;
  /// The tint while pressed.
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  /// The tint while not clickable.
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  /// The scale the button is drawn at while pressed (1: no squash).
  float pressScale = 0.93f;
  /// After a click it keeps its pressed look (a button pressed once for good); clicks still fire.
  bool staysDown = false;
  /// Fired on each click, in the UI event step, listeners in the order added.
  UIEvent<> onTap;

  unsigned PointerEventsTaken() const override;
  void OnPointerEvent(PointerEventType type, PointerEvent& event) override;
  /// A pointer holds it down now.
  bool IsPressed() const { return _pressed; }
  /// The scale it is drawn at now: pressScale while it looks pressed, eased in and out.
  float DrawScale() const;

 protected:
  void OnShown() override;
  void OnHidden() override;
  void OnLateFrame() override;

 private:
  void ApplyTint();
  void SetPressedLook(bool down);
  bool LooksPressed() const { return _pressed || _latched; }
  UIGraphic* Target() const;
  Ref<UIGraphic> _tinted;  // the graphic that carries this button's tint now
  bool _pressed = false;
  bool _latched = false;  // clicked with staysDown
  // The squash: whether it goes in or out, since when, and from which scale.
  bool _lookDown = false;
  double _lookSince = -1e9;
  float _lookFrom = 1;
};

}  // namespace engine
