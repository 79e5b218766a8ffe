#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class TypeInfo;

/// A rectangle collider, turning with its object.
class BoxCollider : public Collider {
 public:
  static void Describe(TypeInfo& type);

  Vec2 offset{0, 0};  ///< centre in local units
  Vec2 size{1, 1};    ///< width and height in local units

  ColliderShape Shape() const override;
};

}  // namespace engine
