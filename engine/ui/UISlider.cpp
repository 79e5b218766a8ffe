#include "engine/ui/UISlider.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Reaches the stored value, so that a scene file can set it without firing the change event.
class UISliderFields {
 public:
  static void Describe(TypeInfo& type) {
    type.Field("minValue", &UISlider::minValue)
        .Field("maxValue", &UISlider::maxValue)
        .Field("value", &UISlider::_value)
        .Field("fillRect", &UISlider::fillRect);
  }
};

void UISlider::Describe(TypeInfo& type) { UISliderFields::Describe(type); }

void UISlider::SetValue(float value) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float v = std::clamp(value, lo, hi);
  if (v == _value) {
    UpdateFill();
    return;
  }
  _value = v;
  UpdateFill();
  onValueChanged.Invoke(v);
}

float UISlider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UISlider::UpdateFill() {
  UIRect* fill = fillRect.Get();
  if (!fill) return;
  // The fill stays put relative to its anchors, as a designer set it.
  Vec2 anchored = fill->AnchoredPosition();
  fill->anchorMin.x = 0;
  fill->anchorMax.x = NormalizedValue();
  fill->SetAnchoredPosition(anchored);
}

void UISlider::OnCreate() {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  _value = std::clamp(_value, lo, hi);
  UpdateFill();
}

}  // namespace engine
