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

  float minimum = 0;
  float maximum = 1;
  Ref<UIRect> fill;
  UIEvent<float> onChange;

  float Value() const { return _value; }
  /// Clamped to the range; updates the fill.
  void SetValue(float value);
  float Fraction() const;

 protected:
  void OnCreate() override;

 private:
  void UpdateFill();
  float _value = 0;
  friend class UISliderFields;
};

}  // namespace engine
