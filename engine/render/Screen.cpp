/*
 * Keeps the state of the one game view behind static functions and does the geometry that depends
 * on it. The setters store what they are given; insets are fitted to the view size only when
 * SafeRect() reads them, so size and insets may be set in either order.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
  int width = 540, height = 960;
  float dpi = 1;
  EdgeInsets safe;
  ViewOrientation orientation = ViewOrientation::Portrait;
  bool turnAllowed[4] = {true, true, true, true};  // by ViewOrientation, FollowDevice aside
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::PixelDensity() { return S().dpi; }
void Screen::SetSize(int w, int h, float dpi) {
  S().width = w;
  S().height = h;
  S().dpi = dpi;
}
EdgeInsets Screen::SafeArea() { return S().safe; }
void Screen::SetSafeArea(const EdgeInsets& insets) { S().safe = insets; }
Rect Screen::SafeRect() {
  const State& s = S();
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Right and top are clamped against left and bottom, so oversized insets give an empty
  // rectangle, not a negative one: insets of 300 and 400 on a width of 540 put both sides at 300.
  float left = std::clamp(s.safe.left, 0.0f, w), bottom = std::clamp(s.safe.bottom, 0.0f, h);
  float right = std::clamp(w - s.safe.right, left, w), top = std::clamp(h - s.safe.top, bottom, h);
  return {left, bottom, right - left, top - bottom};
}
void Screen::GrowToCover(Vec2 corners[4]) {
  Vec2 lo = corners[0], hi = corners[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, corners[i]);
    hi = glm::max(hi, corners[i]);
  }
  const Vec2 c = (lo + hi) * 0.5f;
  const float w = static_cast<float>(S().width), h = static_cast<float>(S().height);
  // How far each side must reach, over how far it does.
  auto need = [](float want, float has) { return has > 0 ? want / has : 1.0f; };
  // The neediest side sets one factor for all, which keeps the shape. Bounds from 100 to 440 on a
  // width of 540 have their centre at 270 and reach 170, so they need 270 / 170, about 1.59.
  float k = std::max(
      {1.0f, need(c.x, c.x - lo.x), need(w - c.x, hi.x - c.x), need(c.y, c.y - lo.y), need(h - c.y, hi.y - c.y)});
  if (k <= 1) return;
  for (int i = 0; i < 4; ++i) corners[i] = c + (corners[i] - c) * k;
}

ViewOrientation Screen::Orientation() { return S().orientation; }
void Screen::SetOrientation(ViewOrientation o) { S().orientation = o; }
bool Screen::TurnAllowed(ViewOrientation o) {
  // FollowDevice has the value 4, past the array: it is never allowed here, and AllowTurn ignores
  // it.
  int i = static_cast<int>(o);
  return i < 4 && S().turnAllowed[i];
}
void Screen::AllowTurn(ViewOrientation o, bool allowed) {
  int i = static_cast<int>(o);
  if (i < 4) S().turnAllowed[i] = allowed;
}

}  // namespace engine
