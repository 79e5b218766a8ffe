#pragma once
#include <box2d/box2d.h>

namespace engine {

class PhysicsBody;

/// What a live PhysicsBody holds in the Box2D world.
struct BodyState {
  PhysicsBody* owner = nullptr;
  b2Body* body = nullptr;
  /// The transform version last pushed into the body or written from it; any other version
  /// means the transform was moved by hand.
  unsigned syncedVersion = 0;
  /// The position frozen axes are held at.
  b2Vec2 frozenPosition{0, 0};
};

}  // namespace engine
