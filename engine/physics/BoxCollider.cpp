/*
 * Registers the box's fields and describes its outline in local units; rotation and scale are
 * applied later, in Collider.cpp.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void BoxCollider::Describe(TypeInfo& type) {
  type.Field("offset", &BoxCollider::offset).Field("size", &BoxCollider::size).Field("sensor", &Collider::sensor);
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.offset = offset;
  s.size = size;
  return s;
}

}  // namespace engine
