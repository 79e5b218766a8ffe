/*
 * Registers the circle's fields and describes its outline in local units; ColliderShape::Scaled
 * later picks the scale that applies to its radius.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void CircleCollider::Describe(TypeInfo& type) {
  type.Field("offset", &CircleCollider::offset)
      .Field("radius", &CircleCollider::radius)
      .Field("sensor", &Collider::sensor);
}

ColliderShape CircleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.offset = offset;
  s.radius = radius;
  return s;
}

}  // namespace engine
