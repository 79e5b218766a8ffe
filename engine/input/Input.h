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
  /// Where the mouse was last seen, in screen points; it stays when the mouse leaves.
  static Vec2 MousePosition();
  /// Primary button: went down this frame / is held / went up this frame.
  static bool ButtonPressed(int button = 0);
  /// The button is down this frame, whenever it went down.
  static bool ButtonHeld(int button = 0);
  /// The button went up this frame.
  static bool ButtonReleased(int button = 0);
  /// Notches the mouse wheel turned this frame, positive away from the player (0 when still).
  static float WheelTurn();
  /// The key ("back", "f11", "enter" ...) went down this frame.
  static bool KeyPressed(const std::string& key);

  /// Frame step: this frame's events become this frame's state.
  static void BeginFrame(const std::vector<InputEvent>& events);
  /// No touches, buttons or keys (a new run).
  static void Reset();
};

}  // namespace engine
