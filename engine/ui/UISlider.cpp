#include "engine/ui/UISlider.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Reaches the stored value, so that a scene file can set it without firing the change event.
class UISliderFields {
 public:
  static void Describe(TypeInfo& type) {
    type.Field("minimum", &UISlider::minimum)
        .Field("maximum", &UISlider::maximum)
        .Field("value", &UISlider::_value)
        .Field("fill", &UISlider::fill);
  }
};

void UISlider::Describe(TypeInfo& type) { UISliderFields::Describe(type); }

void UISlider::SetValue(float value) {
  float lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
  float v = std::clamp(value, lo, hi);
  if (v == _value) {
    UpdateFill();
    return;
  }
  _value = v;
  UpdateFill();
  onChange.Fire(v);
}

float UISlider::Fraction() const {
  if (maximum == minimum) return 0;
  return std::clamp((_value - minimum) / (maximum - minimum), 0.0f, 1.0f);
}

void UISlider::UpdateFill() {
  UIRect* bar = fill.Get();
  if (!bar) return;
  // The fill stays put relative to its anchors, as a designer set it.
  Vec2 anchored = bar->Offset();
  bar->anchorLow.x = 0;
  bar->anchorHigh.x = Fraction();
  bar->SetOffset(anchored);
}

void UISlider::OnCreate() {
  float lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
  _value = std::clamp(_value, lo, hi);
  UpdateFill();
}

}  // namespace engine
