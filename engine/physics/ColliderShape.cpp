/*
 * Scales an outline: under (-2, 3), offset (1, 1) becomes (-2, 3), size (1, 1) becomes (2, 3) and
 * radius 0.5 becomes 1.5.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape ColliderShape::Scaled(Vec2 scale) const {
  ColliderShape s = *this;
  s.offset = offset * scale;
  s.size = glm::abs(size * scale);
  s.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  return s;
}

}  // namespace engine
