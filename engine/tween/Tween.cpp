/*
 * Step drives a tween: it waits out the delay, calls Begin once, then turns elapsed time into a
 * loop number and a progress that ApplyAt eases and passes to the apply callback. Finish sets the
 * end value and calls WhenDone, while End only deactivates the tween and drops its callbacks. The
 * setters return the tween itself, so calls can be chained.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween::Tween(SceneObject* target, float duration, StartFn start, ApplyFn apply)
    : _target(target), _duration(duration > 0 ? duration : 0), _start(std::move(start)), _apply(std::move(apply)) {}

std::shared_ptr<Tween> Tween::Create(SceneObject* target, float duration, StartFn start, ApplyFn apply) {
  std::shared_ptr<Tween> tween(new Tween(target, duration, std::move(start), std::move(apply)));
  if (!target) {
    Log::Warning("A tween was made without a target object; it does nothing.");
    tween->End();
    return tween;
  }
  TweenManager::Get().Add(tween);
  return tween;
}

std::shared_ptr<Tween> Tween::WithEase(Ease ease) {
  _ease = ease;
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::Repeat(int count, RepeatMode type) {
  // Stored as -1 for endless or at least 1, so LastLoop never goes below 0 for a finite tween.
  _repeatCount = count < 0 ? -1 : std::max(count, 1);
  _repeatMode = type;
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::WithDelay(float seconds) {
  if (_started)
    Log::Warning("WithDelay on a tween that has already started has no effect.");
  else
    _delay = seconds > 0 ? seconds : 0;
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::WhenDone(std::function<void()> fn) {
  _whenDone = std::move(fn);
  return shared_from_this();
}

bool Tween::IsRunning() const { return _active && _target.Get() != nullptr; }

SceneObject* Tween::Target() const { return _target.Get(); }

void Tween::Stop(bool complete) {
  if (!_active) return;
  SceneObject* target = _target.Get();
  if (complete && target) {
    // A tween still in its delay has not read its start value yet, and the apply callback may
    // depend on it.
    if (!_started) Begin(*target);
    Finish(*target);
  } else {
    End();
  }
}

void Tween::Begin(SceneObject& target) {
  _started = true;
  if (_start) _start(target);
}

int64_t Tween::LastLoop() const { return _repeatCount < 0 ? _loop : _repeatCount - 1; }

void Tween::ApplyAt(SceneObject& target, int64_t loop, double progress) {
  float p = static_cast<float>(progress);
  // Odd loops run backwards and the ease is applied to the mirrored progress, so the way back
  // retraces the same curve. Two runs therefore finish at 0, the start value.
  if (_repeatMode == RepeatMode::BackAndForth && loop % 2 == 1) p = 1 - p;
  if (_apply) _apply(target, Evaluate(_ease, p));
}

void Tween::Finish(SceneObject& target) {
  ApplyAt(target, LastLoop(), 1.0);
  _loop = LastLoop() + 1;
  // Moved out because End clears it. The tween is already over when the callback runs, so a Stop
  // from inside it does nothing.
  std::function<void()> done = std::move(_whenDone);
  End();
  if (done) done();
}

void Tween::End() {
  _active = false;
  // Callbacks often capture the handle itself; dropping them breaks that cycle.
  _start = nullptr;
  _apply = nullptr;
  _whenDone = nullptr;
}

void Tween::Step(double dt) {
  if (!_active) return;
  SceneObject* target = _target.Get();
  if (!target) {
    End();
    return;
  }
  // Written as a negation so that NaN becomes 0 along with negative steps.
  if (!(dt > 0)) dt = 0;
  if (!_started) {
    // With 0.1 s of delay left and a 0.25 s frame, _delay becomes -0.15 and 0.15 s goes into the
    // first run.
    _delay -= dt;
    if (_delay > 0) return;
    dt = -_delay;  // what the delay left of this frame goes into the first run
    _delay = 0;
    Begin(*target);
  }
  // Handled before the divisions by _duration below.
  if (_duration <= 0) {
    if (_repeatCount < 0) Log::Warning("A tween of no duration cannot loop; it ended at once.");
    Finish(*target);
    return;
  }
  // Whole runs that fit are skipped at once and the rest carries over, so loops keep their
  // phase however the frames fall.
  double t = _time + dt;
  // With a duration of 0.5, _time 0.4 and dt 0.7, t is 1.1: two runs are counted and the third
  // stands at 0.1.
  if (t >= _duration) {
    double runs = std::floor(t / _duration);
    if (_repeatCount >= 0 && static_cast<double>(_loop) + runs >= _repeatCount) {
      Finish(*target);
      return;
    }
    _loop += static_cast<int64_t>(runs);
    // The clamp catches rounding that would leave the remainder just outside the run.
    t = std::clamp(t - runs * _duration, 0.0, _duration);
  }
  _time = t;
  ApplyAt(*target, _loop, _time / _duration);
}

}  // namespace engine
