#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchState { Down, Moved, Held, Up, Cancelled };

/// One finger as the game reads it this frame.
struct Touch {
  int id = 0;
  Vec2 position{0, 0};
  Vec2 movement{0, 0};
  TouchState state = TouchState::Down;
};

}  // namespace engine
