#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

/// Pointers as the game reads them each frame: touches with phases, the mouse and its primary
/// button, keys. A touch is never also reported as the mouse, nor the mouse as a touch.
class Input {
 public:
  /// Touches of this frame, including those that ended or were cancelled this frame.
  static const std::vector<Touch>& Touches();
  static Vec2 MousePosition();
  /// Primary button: went down this frame / is held / went up this frame.
  static bool ButtonPressed(int button = 0);
  static bool ButtonHeld(int button = 0);
  static bool ButtonReleased(int button = 0);
  /// Notches the mouse wheel turned this frame, positive away from the player (0 when still).
  static float WheelTurn();
  static bool KeyPressed(const std::string& key);

  /// Frame step: this frame's events become this frame's state.
  static void BeginFrame(const std::vector<InputEvent>& events);
  static void Reset();
};

}  // namespace engine
