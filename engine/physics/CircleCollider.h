#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class TypeInfo;

/// A round collider; under a non-uniform scale it takes the larger of the two scales.
class CircleCollider : public Collider {
 public:
  static void Describe(TypeInfo& type);

  Vec2 offset{0, 0};    ///< centre in local units
  float radius = 0.5f;  ///< in local units

  ColliderShape Shape() const override;
};

}  // namespace engine
