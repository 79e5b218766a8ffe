#pragma once
#include "engine/core/Math.h"

namespace game {

/// The one pointer the drag puzzles read this frame: the first touch when any touch is active
/// (the mouse is then ignored), otherwise the mouse with its primary button.
struct PointerInput {
  bool isTouch = false;
  engine::Vec2 screenPosition{0, 0};
  bool pressed = false;   ///< touch began / button went down this frame
  bool held = false;      ///< touch moved or stayed / button is held (also in its press frame)
  bool released = false;  ///< touch ended or was cancelled / button went up this frame

  static PointerInput Read();
  /// The world point under a screen point at the depth of a world z, through the main camera
  /// (looking along z); its z is that depth. False without a main camera.
  static bool ToWorldAtDepth(engine::Vec2 screenPosition, float worldZ, engine::Vec3& out);
};

}  // namespace game
