#pragma once
#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned box in world units: its centre and half sizes.
struct Bounds3 {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
};

}  // namespace engine
