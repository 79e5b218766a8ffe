#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;

/// How a looping tween repeats: from its start again, or back and forth.
enum class RepeatMode { Restart, BackAndForth };

/// Drives one property of a target object from 0 to 1 over time. The TweenManager owns every
/// tween; the shared_ptr a caller gets is a handle that stays safe after the tween has ended
/// (IsRunning() then reads false). A tween ends with its target: once the object is destroyed it
/// never touches it again and calls no WhenDone.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  /// Reads the start value from the target; runs once, when the delay has passed.
  using StartFn = std::function<void(SceneObject& target)>;
  /// Sets the property for an eased value (0 at the start, 1 at the end; Back and Elastic
  /// eases go past both).
  using ApplyFn = std::function<void(SceneObject& target, float value)>;

  /// Makes a tween and hands it to the TweenManager; it first advances in the next tween step
  /// (the same frame when made before it). A null target gives a tween that is already over.
  static std::shared_ptr<Tween> Create(SceneObject* target, float duration, StartFn start, ApplyFn apply);

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// The default ease is OutQuad.
  std::shared_ptr<Tween> WithEase(Ease ease);
  /// `count` runs in all (0 and 1 both play once); a negative count loops until killed.
  std::shared_ptr<Tween> Repeat(int count, RepeatMode type = RepeatMode::Restart);
  /// Seconds to wait before the start value is read; only before the tween has started.
  std::shared_ptr<Tween> WithDelay(float seconds);
  /// Called once when the tween reaches its end, or on Stop(true). Not called when it is
  /// killed without completing or its target is destroyed.
  std::shared_ptr<Tween> WhenDone(std::function<void()> fn);

  /// Stops the tween. With `complete` it first jumps to its end (the end of the current run
  /// for endless loops) and calls WhenDone. No effect on a tween that is over.
  void Stop(bool complete = false);
  /// Running or waiting for its delay, with its target alive.
  bool IsRunning() const;

  /// nullptr once the target is destroyed.
  SceneObject* Target() const;
  float Duration() const { return static_cast<float>(_duration); }
  Ease EaseUsed() const { return _ease; }
  int RepeatCount() const { return _repeatCount; }
  RepeatMode GetRepeatMode() const { return _repeatMode; }
  /// Runs finished so far.
  int64_t RunsDone() const { return _loop; }

 private:
  friend class TweenManager;
  Tween(SceneObject* target, float duration, StartFn start, ApplyFn apply);

  void Step(double dt);
  void Begin(SceneObject& target);
  void ApplyAt(SceneObject& target, int64_t loop, double progress);
  int64_t LastLoop() const;
  void Finish(SceneObject& target);
  void End();

  Ref<SceneObject> _target;
  double _duration;
  StartFn _start;
  ApplyFn _apply;
  std::function<void()> _whenDone;
  Ease _ease = Ease::OutQuad;
  RepeatMode _repeatMode = RepeatMode::Restart;
  int _repeatCount = 1;
  double _delay = 0;
  double _time = 0;  // into the current run; double so that endless loops do not drift
  int64_t _loop = 0;
  bool _started = false;
  bool _active = true;
};

}  // namespace engine
