#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchState { Down, Moved, Held, Up, Cancelled };

/// One finger as the game reads it this frame.
struct Touch {
  /// The finger, the same from its down to its up.
  int id = 0;
  /// Where it is, in screen points.
  Vec2 position{0, 0};
  /// How far it moved since the last frame.
  Vec2 movement{0, 0};
  /// Its phase this frame.
  TouchState state = TouchState::Down;
};

}  // namespace engine
