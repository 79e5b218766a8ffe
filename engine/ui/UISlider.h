#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class TypeInfo;
class UIRect;

/// A value between a minimum and a maximum, shown by a fill rectangle whose right anchor
/// follows the value.
class UISlider : public Component {
 public:
  static void Describe(TypeInfo& type);

  /// The value at the left end.
  float minimum = 0;
  /// The value at the right end.
  float maximum = 1;
  /// The rectangle whose right anchor shows the value.
  Ref<UIRect> fill;
  /// Fired with the new value whenever SetValue changes it.
  UIEvent<float> onChange;

  /// The value, within minimum..maximum.
  float Value() const { return _value; }
  /// Clamped to the range; updates the fill.
  void SetValue(float value);
  /// Where the value lies between minimum and maximum, 0..1.
  float Fraction() const;

 protected:
  void OnCreate() override;

 private:
  void UpdateFill();
  float _value = 0;
  friend class UISliderFields;
};

}  // namespace engine
