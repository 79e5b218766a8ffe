#pragma once
#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class PhysicsBody;

/// What a live Collider holds in the Box2D world.
struct FixtureState {
  Collider* owner = nullptr;
  b2Fixture* fixture = nullptr;
  /// The body carrying the fixture: the PhysicsBody's, or a static one of the collider's own.
  b2Body* host = nullptr;
  PhysicsBody* hostBody = nullptr;  ///< nullptr: `host` belongs to the collider
  // What the fixture was built from; a change means a rebuild.
  ColliderShape builtShape;
  Vec2 builtScale{1, 1};
  bool builtTrigger = false;
  /// The outline was past what Box2D takes and was built as a point (said once).
  bool unfit = false;
  unsigned syncedVersion = 0;
  /// Enable order, so that overlap queries answer the same on every run.
  unsigned order = 0;
};

}  // namespace engine
