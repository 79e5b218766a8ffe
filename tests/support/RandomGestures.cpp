/*
 * Writes random pointer gestures as scripts of input, one step per frame, without playing them.
 * Any picks a kind by weight; Tap, Drag and Hold prepare a path and leave the events to Stroke,
 * while TwoFingers and CancelledTouch write their own. Every random number comes from the caller's
 * stream, so adding, removing or reordering a draw changes all that follows for the same seed.
 */
#include "support/RandomGestures.h"

#include <utility>

namespace test {
using engine::InputEvent;
using engine::Vec2;

namespace {

InputEvent Pointer(InputEvent::Type type, Vec2 p, int id) {
  InputEvent e;
  e.type = type;
  e.id = id;
  e.x = p.x;
  e.y = p.y;
  return e;
}

}  // namespace

void RandomGestures::Stroke(InputScript& script, bool mouse, int finger, const std::vector<Vec2>& path,
                            int holdFrames) {
  using T = InputEvent::Type;
  // `path` must hold at least one point. A path of 3 points held for 2 frames gives 6 steps: the
  // press, 2 empty ones, 2 moves and the release.
  const Vec2 start = path.front(), end = path.back();
  // The mouse goes by id 1 throughout, and `finger` is ignored for it.
  if (mouse)
    script.push_back({Pointer(T::MouseMove, start, 1), Pointer(T::MouseDown, start, 1)});
  else
    script.push_back({Pointer(T::TouchDown, start, finger)});
  Wait(script, holdFrames);
  for (size_t i = 1; i < path.size(); ++i)
    script.push_back({Pointer(mouse ? T::MouseMove : T::TouchMove, path[i], mouse ? 1 : finger)});
  script.push_back({Pointer(mouse ? T::MouseUp : T::TouchUp, end, mouse ? 1 : finger)});
}

void RandomGestures::Wait(InputScript& script, int frames) {
  // An empty step is a frame without events, during which a pressed pointer stays down.
  for (int i = 0; i < frames; ++i) script.emplace_back();
}

std::vector<Vec2> RandomGestures::Line(Vec2 from, Vec2 to, int steps, float jitter) {
  std::vector<Vec2> path{from};
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    // The last point is jittered as well, so the path ends near `to` rather than exactly on it.
    path.push_back(from + (to - from) * t + Vec2(Real(-jitter, jitter), Real(-jitter, jitter)));
  }
  return path;
}

Vec2 RandomGestures::StartPoint() {
  // Without targets the chance is not drawn at all, so setting some shifts the later numbers of
  // the stream.
  if (_targets.empty() || Chance(0.5f)) return AnyPoint();
  const Vec2 target = _targets[static_cast<size_t>(Int(0, static_cast<int>(_targets.size()) - 1))];
  return target + Vec2(Real(-8, 8), Real(-8, 8));
}

void RandomGestures::Any(InputScript& script) {
  // Of the 87 values, 40 give a tap, 25 a drag, 15 a hold and 7 two fingers.
  const int kind = Int(0, 86);
  if (kind < 40)
    Tap(script);
  else if (kind < 65)
    Drag(script);
  else if (kind < 80)
    Hold(script);
  else
    TwoFingers(script);
}

void RandomGestures::Tap(InputScript& script) {
  const bool mouse = Chance(0.3f);
  const Vec2 p = StartPoint();
  const int finger = Int(0, 1);
  Stroke(script, mouse, finger, {p}, Int(0, 3));
}

void RandomGestures::Drag(InputScript& script) {
  const bool mouse = Chance(0.3f);
  const Vec2 a = StartPoint(), b = AnyPoint();
  // The step count sets the speed: 450 pixels take 150 a frame in 3 steps, or 10 a frame in 45.
  const int steps = Int(3, 45);
  const std::vector<Vec2> path = Line(a, b, steps, Real(0, 6));
  Stroke(script, mouse, 0, path, Int(0, 4));
}

void RandomGestures::Hold(InputScript& script) {
  const bool mouse = Chance(0.3f);
  const Vec2 p = StartPoint();
  std::vector<Vec2> path{p};
  if (Chance(0.5f))
    for (int i = Int(1, 20); i > 0; --i) path.push_back(p + Vec2(Real(-3, 3), Real(-3, 3)));
  Stroke(script, mouse, 0, path, Int(20, 150));
}

void RandomGestures::TwoFingers(InputScript& script) {
  using T = InputEvent::Type;
  Vec2 a = StartPoint(), b = AnyPoint();
  script.push_back({Pointer(T::TouchDown, a, 0)});
  Wait(script, Int(0, 3));
  script.push_back({Pointer(T::TouchDown, b, 1)});
  for (int i = Int(2, 20); i > 0; --i) {
    // Unlike the tremble of a hold, these offsets add up, so both fingers wander, moving in the
    // same frame.
    a += Vec2(Real(-15, 15), Real(-15, 15));
    b += Vec2(Real(-15, 15), Real(-15, 15));
    script.push_back({Pointer(T::TouchMove, a, 0), Pointer(T::TouchMove, b, 1)});
  }
  if (Chance(0.5f)) std::swap(a, b);
  const bool firstUp = Chance(0.5f);
  // The releases take a step each, leaving one finger down alone for a frame.
  script.push_back({Pointer(T::TouchUp, a, firstUp ? 0 : 1)});
  script.push_back({Pointer(T::TouchUp, b, firstUp ? 1 : 0)});
}

void RandomGestures::CancelledTouch(InputScript& script) {
  using T = InputEvent::Type;
  const Vec2 p = AnyPoint();
  script.push_back({Pointer(T::TouchDown, p, 0)});
  Wait(script, Int(0, 10));
  // The touch ends with the cancel alone; no release follows.
  script.push_back({Pointer(T::TouchCancel, p, 0)});
}

}  // namespace test
