/*
 * Maps normalised time to an eased value with one closed formula per curve. Evaluate settles both
 * ends first, so the formulas only see values strictly between 0 and 1; it keeps no state.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float Pi = 3.14159265358979f;
// The usual Back overshoot: OutBack peaks 10% past its end.
constexpr float BackOvershoot = 1.70158f;
// About 2.595: the larger constant makes up for each half of InOutBack being scaled to half
// height.
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;

// Four parabolas of the same steepness, each shifted to its own low point. As n equals d * d, the
// first reaches exactly 1 at t = 1/d. For t = 0.5 the second applies: t becomes about -0.045 and
// the result about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  // Several formulas miss their ends by a rounding or (Elastic) by design; a tween must land exactly.
  if (!(t > 0)) return 0;
  // Without this, OutElastic would end at about 1.0005.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
      return std::sin(t * Pi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * Pi)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InBack:
      // Negative early on, which is the pull back: t = 0.4 gives about -0.099.
      return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((BackOvershoot + 1) * u + BackOvershoot);
    }
    case Ease::InOutBack: {
      constexpr float s = BackOvershootInOut;
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

}  // namespace engine
