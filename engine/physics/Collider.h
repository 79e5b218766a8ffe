#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsBody;
struct FixtureState;

/// A shape of its object in the physics world. With a PhysicsBody on the same object it moves
/// with that body; without one it is a static shape that follows its transform.
/// Sizes are in the object's local units and scale with the transform's lossy scale.
/// A disabled collider takes no part in contacts or world queries.
class Collider : public Component {
 public:
  /// A collider without a shape in the world until its object is shown.
  Collider() = default;
  /// Copies the field values; the copy has no shape in the world until it is enabled.
  Collider(const Collider& other);
  ~Collider() override;

  /// A trigger is found by queries and overlaps but does not push bodies.
  bool sensor = false;

  /// The world axis-aligned box around the shape, rotation included, as the transform is now.
  /// Its z centre is the object's world z and its z extent is 0.
  Bounds3 Bounds() const;
  /// Whether the world point lies in the shape (edges count), as the transform is now.
  /// False while the collider is not active and enabled.
  bool Contains(Vec2 worldPoint) const;
  /// On each of x, y and z the minimum of each box is at most the maximum of the other:
  /// boxes that only touch meet; boxes at different z never do.
  static bool BoundsIntersect(const Bounds3& a, const Bounds3& b);

  /// The body this collider moves with, or nullptr when it is a static shape.
  PhysicsBody* Body() const;
  /// The outline in local units, before the transform's scale.
  virtual ColliderShape Shape() const = 0;
  /// The bounds as the world box of the tree dump, unless another component placed the object.
  void Report(ObjectReport& report) const override;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  friend class Box2dWorld;
  FixtureState* _state = nullptr;  // the backend's, while the collider is in the world
};

}  // namespace engine
