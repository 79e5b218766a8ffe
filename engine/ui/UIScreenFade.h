#pragma once
#include "engine/core/Math.h"

namespace engine {

/// A wash of colour over the whole view that fades away, drawn over every canvas: the picture
/// of a scene switch. It takes no input and changes nothing but the picture, so a scene that
/// is made active under it is active and playable at once.
class UIScreenFade {
 public:
  /// Starts a fade from `color` (its alpha is the opacity at the start) to clear over `seconds`
  /// of game time, replacing one under way.
  static void Begin(const Color& color, float seconds);
  /// The colour to draw over the view now; clear once the fade is over.
  static Color Now();
  /// Ends a fade under way (a new game starts without one).
  static void End();
};

}  // namespace engine
