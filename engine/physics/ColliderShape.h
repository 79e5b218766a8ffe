#pragma once
#include "engine/core/Math.h"

namespace engine {

/// The outline of a collider in its object's local units. The physics world builds its fixtures
/// from it and the collider answers bounds and point tests from it, so both always agree.
struct ColliderShape {
  enum class Kind { Box, Circle };

  /// A box or a circle.
  Kind kind = Kind::Box;
  Vec2 offset{0, 0};
  Vec2 size{1, 1};      ///< full width and height (boxes)
  float radius = 0.5f;  ///< circles

  /// The same outline under a scale: offsets follow the sign of the scale, sizes do not; a
  /// circle takes the larger of the two scales so that it stays a circle.
  ColliderShape Scaled(Vec2 scale) const;
  bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
