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
  float left = std::clamp(s.safe.left, 0.0f, w), bottom = std::clamp(s.safe.bottom, 0.0f, h);
  float right = std::clamp(w - s.safe.right, left, w), top = std::clamp(h - s.safe.top, bottom, h);
  return {left, bottom, right - left, top - bottom};
}
ViewOrientation Screen::Orientation() { return S().orientation; }
void Screen::SetOrientation(ViewOrientation o) { S().orientation = o; }
bool Screen::TurnAllowed(ViewOrientation o) {
  int i = static_cast<int>(o);
  return i < 4 && S().turnAllowed[i];
}
void Screen::AllowTurn(ViewOrientation o, bool allowed) {
  int i = static_cast<int>(o);
  if (i < 4) S().turnAllowed[i] = allowed;
}

}  // namespace engine
