#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"
#include "engine/input/InputEvent.h"

namespace test {

/// The events fed before one frame.
using InputStep = std::vector<engine::InputEvent>;
/// Frames of input to play one after another.
using InputScript = std::deque<InputStep>;

/// Random pointer gestures as a player makes them, at points of an area of the view: taps,
/// drags slow and fast, holds (some with a trembling finger), two fingers that land, move and
/// lift in either order, and touches the system cancels; with the mouse or a finger, drawn
/// from a stream of the caller's, so that one seed plays the same everywhere.
class RandomGestures {
 public:
  RandomGestures(engine::RandomStream& rng, engine::Rect area) : _rng(rng), _area(area) {}
  void SetArea(engine::Rect area) { _area = area; }
  /// Where a player's hand goes for: with some, half the gestures begin on one of them (a
  /// piece), the rest anywhere in the area; the others end anywhere.
  void SetTargets(std::vector<engine::Vec2> targets) { _targets = std::move(targets); }

  /// One gesture of any of the kinds, each as likely as in the soak's play, appended to
  /// `script`. The script holds no wait after it.
  void Any(InputScript& script);
  void Tap(InputScript& script);
  void Drag(InputScript& script);
  void Hold(InputScript& script);
  void TwoFingers(InputScript& script);
  void CancelledTouch(InputScript& script);

  /// A press, moves through `path` (one a frame) and a release at its end, by a finger or the
  /// mouse, held still `holdFrames` after the press.
  static void Stroke(InputScript& script, bool mouse, int finger, const std::vector<engine::Vec2>& path,
                     int holdFrames);
  static void Wait(InputScript& script, int frames);
  /// `steps` points from `from` to `to` (and `from` first), each off the line by up to `jitter`.
  std::vector<engine::Vec2> Line(engine::Vec2 from, engine::Vec2 to, int steps, float jitter);

  // The stream's numbers, both ends included.
  int Int(int lo, int hi) { return _rng.Int(lo, hi + 1); }
  float Real(float lo, float hi) { return _rng.Float(lo, hi); }
  bool Chance(float p) { return _rng.Unit() < p; }
  engine::Vec2 AnyPoint() { return {Real(_area.x, _area.XMax()), Real(_area.y, _area.YMax())}; }
  /// Where a gesture begins: on a target now and then, else anywhere.
  engine::Vec2 StartPoint();

 private:
  engine::RandomStream& _rng;
  engine::Rect _area;
  std::vector<engine::Vec2> _targets;
};

}  // namespace test
