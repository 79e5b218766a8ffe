#pragma once
#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned box in world units: its centre and half sizes.
struct Bounds3 {
  /// The middle.
  Vec3 center{0, 0, 0};
  /// Half the size along each axis.
  Vec3 extents{0, 0, 0};

  /// The lowest corner.
  Vec3 Min() const { return center - extents; }
  /// The highest corner.
  Vec3 Max() const { return center + extents; }
  /// The whole size.
  Vec3 Size() const { return extents * 2.0f; }
};

}  // namespace engine
