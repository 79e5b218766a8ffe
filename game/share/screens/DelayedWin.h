#pragma once
#include "engine/routine/Routine.h"

namespace engine {
class Component;
}

namespace game {

/// A solved puzzle's short pause before the win sequence: Start() begins it as a routine of the
/// level's component (so it ends with it); `seconds` later the level UI's win is called, once.
/// A member of the level's component.
class DelayedWin {
 public:
  void Start(engine::Component& level, float seconds);
  /// Solved: the pause has begun (and the puzzle takes no more moves).
  bool Started() const { return started; }
  /// The win was called.
  bool Won() const { return won; }

 private:
  // A member, not a free coroutine: clang 14 cannot emit a free one under the fuzzers' coverage.
  engine::Routine Wait(float seconds);

  bool started = false;
  bool won = false;
};

}  // namespace game
