/*
 * FitView picks a width-to-height shape from the output's own, shrinks one side to match and
 * centres the result. The ViewLayout methods then scale window points to output pixels and turn
 * those into view points.
 */
#include "engine/platform/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ViewLayout::Density() const {
  return windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
}

Vec2 ViewLayout::OutputToView(float x, float y) const {
  // The view's top edge, y == viewY, gives viewH and its bottom edge gives 0; a point on a bar
  // falls outside the view's range and is not clamped.
  return {x - static_cast<float>(viewX), static_cast<float>(viewH) - (y - static_cast<float>(viewY))};
}

Vec2 ViewLayout::WindowToView(float x, float y) const {
  float sx = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
  float sy = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;
  return OutputToView(x * sx, y * sy);
}

ViewLayout FitView(int outputW, int outputH, int windowW, int windowH, const EdgeInsets& insets) {
  ViewLayout l;
  l.outputW = std::max(outputW, 1);
  l.outputH = std::max(outputH, 1);
  l.windowW = std::max(windowW, 1);
  l.windowH = std::max(windowH, 1);
  const float w = static_cast<float>(l.outputW), h = static_cast<float>(l.outputH);
  const float aspect = w / h;
  float shape = aspect > 1 ? ViewLayout::OnLandscape
                           : std::clamp(aspect, ViewLayout::NarrowestPortrait, ViewLayout::WidestPortrait);
  int vw = l.outputW, vh = l.outputH;
  // The screen's own shape, to the pixel, whenever it is allowed.
  if (std::fabs(shape - aspect) > 1e-6f) {
    if (shape < aspect) {
      // A 1920x1080 output has aspect 1.78, so shape is 0.5625 and the width 607.5, rounded to
      // 608; viewX is then 656.
      vw = static_cast<int>(std::lround(h * shape));
    } else {
      vh = static_cast<int>(std::lround(w / shape));
    }
  }
  l.viewW = std::clamp(vw, 1, l.outputW);
  l.viewH = std::clamp(vh, 1, l.outputH);
  l.viewX = (l.outputW - l.viewW) / 2;
  l.viewY = (l.outputH - l.viewH) / 2;
  // A bar already keeps the view clear of what it covers.
  auto beyond = [](float inset, int bar) { return std::max(0.0f, inset - static_cast<float>(bar)); };
  l.safe.left = beyond(insets.left, l.viewX);
  l.safe.top = beyond(insets.top, l.viewY);
  // Halving an odd leftover makes this bar one pixel wider than the left one, so its width is what
  // remains.
  l.safe.right = beyond(insets.right, l.outputW - l.viewW - l.viewX);
  l.safe.bottom = beyond(insets.bottom, l.outputH - l.viewH - l.viewY);
  return l;
}

}  // namespace engine
