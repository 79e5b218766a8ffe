#include "engine/render/Screen.h"

namespace engine {
namespace {
struct State {
  int width = 540, height = 960;
  float dpi = 1;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool portrait = true, upsideDown = true, left = true, right = true;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::DpiScale() { return S().dpi; }
void Screen::SetSize(int w, int h, float dpi) {
  S().width = w;
  S().height = h;
  S().dpi = dpi;
}
ScreenOrientation Screen::Orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
bool Screen::AutorotateToPortrait() { return S().portrait; }
bool Screen::AutorotateToPortraitUpsideDown() { return S().upsideDown; }
bool Screen::AutorotateToLandscapeLeft() { return S().left; }
bool Screen::AutorotateToLandscapeRight() { return S().right; }
void Screen::SetAutorotateToPortrait(bool a) { S().portrait = a; }
void Screen::SetAutorotateToPortraitUpsideDown(bool a) { S().upsideDown = a; }
void Screen::SetAutorotateToLandscapeLeft(bool a) { S().left = a; }
void Screen::SetAutorotateToLandscapeRight(bool a) { S().right = a; }

}  // namespace engine
