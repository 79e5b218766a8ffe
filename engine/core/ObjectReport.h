#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

/// What a component tells the tree dump about what it shows: its screen rectangle (screen
/// points), the sprite's asset path, the text. A component that knows only where it is in the
/// world gives a world box instead; the dump shows it through the main camera.
struct ObjectReport {
  /// An axis-aligned box in world units: its lowest and highest corner.
  struct WorldBox {
    /// The lowest corner.
    Vec3 min{0, 0, 0};
    /// The highest corner.
    Vec3 max{0, 0, 0};
  };

  /// The screen rectangle, in screen points from the bottom left; the first one given counts.
  std::optional<Rect> rect;
  /// Taken only while no component gave a rectangle or a box before.
  std::optional<WorldBox> worldBox;
  /// The shown picture's asset path; empty when none.
  std::string sprite;
  /// The text shown, when the component shows one.
  std::optional<std::string> text;
};

}  // namespace engine
