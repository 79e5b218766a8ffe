#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// The signed turn from `from` to `to` degrees in (-180, 180].
float ShortestTurn(float from, float to) {
  float d = WrapAngle360(to - from);
  return d > 180 ? d - 360 : d;
}
}  // namespace

std::shared_ptr<Tween> Tweens::ScaleTo(SceneObject* target, Vec3 to, float duration) {
  auto from = std::make_shared<Vec3>();
  return Tween::Create(
      target, duration, [from](SceneObject& o) { *from = o.GetTransform().LocalScale(); },
      // Weighted this way both ends are exact: 1 gives `to`, not from + (to - from).
      [from, to](SceneObject& o, float v) { o.GetTransform().SetLocalScale(*from * (1 - v) + to * v); });
}

std::shared_ptr<Tween> Tweens::ScaleAxisTo(SceneObject* target, Axis axis, float to, float duration) {
  auto from = std::make_shared<float>(0.0f);
  int i = static_cast<int>(axis);
  return Tween::Create(
      target, duration, [from, i](SceneObject& o) { *from = o.GetTransform().LocalScale()[i]; },
      [from, i, to](SceneObject& o, float v) {
        Vec3 scale = o.GetTransform().LocalScale();
        scale[i] = *from * (1 - v) + to * v;
        o.GetTransform().SetLocalScale(scale);
      });
}

std::shared_ptr<Tween> Tweens::RotateTo(SceneObject* target, Vec3 eulerDegrees, float duration) {
  struct Turn {
    Quat from{1, 0, 0, 0};
    float degrees = 0;
  };
  auto turn = std::make_shared<Turn>();
  float to = eulerDegrees.z;
  return Tween::Create(
      target, duration,
      [turn, to](SceneObject& o) {
        turn->from = o.GetTransform().Rotation();
        turn->degrees = ShortestTurn(AngleZ(turn->from), to);
      },
      // A turn about world z in front of the start keeps any stray and moves AngleZ by exactly it.
      [turn](SceneObject& o, float v) { o.GetTransform().SetRotation(RotationZ(turn->degrees * v) * turn->from); });
}

std::shared_ptr<Tween> Tweens::Wobble(SceneObject* target, float seconds, float degrees, const WobbleStyle& style) {
  struct Swings {
    Quat from{1, 0, 0, 0};
    std::vector<float> offsets;  // degrees; the last is 0, the way back to the start
  };
  auto swings = std::make_shared<Swings>();
  float amount = std::fabs(degrees);
  float maxStray = std::clamp(style.stray, 0.0f, 180.0f);
  int count = std::max(1, static_cast<int>(std::lround(std::max(style.swingsPerSecond, 0) * std::max(seconds, 0.0f))));
  auto start = [swings, amount, maxStray, count, diesDown = style.diesDown,
                eachSwing = style.strayEachSwing](SceneObject& o) {
    swings->from = o.GetTransform().LocalRotation();
    swings->offsets.clear();
    // An offset is a direction turned off the side it swings to, seen along the one axis:
    // the more it is turned, the less of the degrees it gets (past 90° it lands on the other side).
    float side = Random::Unit() < 0.5f ? 1.0f : -1.0f;
    float stray = Random::Float(-maxStray, maxStray);
    for (int i = 0; i < count; ++i) {
      float fade = diesDown ? 1 - static_cast<float>(i) / count : 1;
      if (eachSwing) stray = Random::Float(-maxStray, maxStray);
      swings->offsets.push_back(side * amount * fade * std::cos(glm::radians(stray)));
      side = -side;
    }
    swings->offsets.push_back(0);
  };
  auto apply = [swings](SceneObject& o, float v) {
    // Equal time between offsets; an overshooting ease must not leave the swings.
    size_t n = swings->offsets.size();
    float at = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(n);
    size_t i = std::min(static_cast<size_t>(at), n - 1);
    float f = at - static_cast<float>(i);
    float a = i == 0 ? 0 : swings->offsets[i - 1];
    float angle = a * (1 - f) + swings->offsets[i] * f;
    o.GetTransform().SetLocalRotation(angle == 0 ? swings->from : swings->from * RotationZ(angle));
  };
  return Tween::Create(target, seconds, start, apply)->WithEase(Ease::Linear);
}

int Tweens::StopAll(SceneObject* target, bool complete) { return TweenManager::Get().Stop(target, complete); }

}  // namespace engine
