#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WobbleStyle.h"

namespace engine {

class SceneObject;

/// One axis of a vector.
enum class Axis { X, Y, Z };

/// The tweens the game makes. Each reads its start value when it starts (after any delay) and
/// returns a handle for the chainable setters: `ScaleTo(o, {1.2f, 1.2f, 1}, 0.5f)->WithEase(...)`.
class Tweens {
 public:
  /// Local scale from its value at the start to `to`.
  static std::shared_ptr<Tween> ScaleTo(SceneObject* target, Vec3 to, float duration);
  /// One axis of the local scale from its value at the start to `to`; the others stay as they are.
  static std::shared_ptr<Tween> ScaleAxisTo(SceneObject* target, Axis axis, float to, float duration);
  /// World rotation to the z angle of `eulerDegrees` the shortest way (350° to 10° turns +20°;
  /// half a turn goes counter-clockwise). The game is 2D: x and y are not used, any tilt the
  /// object has is kept.
  static std::shared_ptr<Tween> RotateTo(SceneObject* target, Vec3 eulerDegrees, float duration);
  /// Wobbles the local rotation about z for `seconds`: it jumps between swings of up to `degrees`,
  /// alternating sides, each strayed off its side as `style` says, and ends exactly at the rotation
  /// it had. Its ease is Linear.
  static std::shared_ptr<Tween> Wobble(SceneObject* target, float seconds, float degrees, const WobbleStyle& style);
  /// Stops every tween of `target` (not of its children); the number stopped.
  static int StopAll(SceneObject* target, bool complete = false);
};

}  // namespace engine
