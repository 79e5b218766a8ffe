#include "engine/ui/UIScreenFade.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIMotion.h"

namespace engine {
namespace {
Color from = Color::Clear();
double start = 0;
int64_t startFrame = 0;
float length = 0;
}  // namespace

void UIScreenFade::Begin(const Color& color, float seconds) {
  from = color;
  start = Time::GameTime();
  startFrame = Time::FrameCount();
  length = seconds;
}

void UIScreenFade::End() { length = 0; }

Color UIScreenFade::Now() {
  // A clock that went back (a new game in the same process) ends the fade.
  if (!(length > 0) || Time::FrameCount() < startFrame || UIMotion::Reduced()) return Color::Clear();
  float t = static_cast<float>((Time::GameTime() - start) / length);
  if (t >= 1 || t < 0) return Color::Clear();
  Color c = from;
  c.a *= 1 - Evaluate(Ease::OutQuad, t);
  return c;
}

}  // namespace engine
