#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class SceneObject;

/// How the offsets of a shake are drawn. EachSwing: each one on its own; OneTilt: one tilt for the
/// whole shake, so every swing is as strong as the fade allows.
enum class ShakeSpread { EachSwing, OneTilt };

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
  /// Shakes the local rotation about z: it jumps between `swingsPerSecond * duration` offsets of up to
  /// `strength` degrees (only z of a Vec3 strength is used), alternating sides, each turned off
  /// its side by up to `scatter` degrees (0..180), and ends exactly at the rotation it had.
  /// With `fading` the offsets shrink to 0 over the shake. Its ease is Linear.
  static std::shared_ptr<Tween> ShakeAngle(SceneObject* target, float duration, Vec3 strength, int swingsPerSecond = 10,
                                           float scatter = 90, bool fading = true,
                                           ShakeSpread mode = ShakeSpread::EachSwing);
  static std::shared_ptr<Tween> ShakeAngle(SceneObject* target, float duration, float strength,
                                           int swingsPerSecond = 10, float scatter = 90, bool fading = true,
                                           ShakeSpread mode = ShakeSpread::EachSwing);
  /// Kills every tween of `target` (not of its children); the number killed.
  static int StopAll(SceneObject* target, bool complete = false);
};

}  // namespace engine
