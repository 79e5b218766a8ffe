/*
 * Static front for the game's physics calls, which all go to the one Box2dWorld. Advance turns
 * frame time into fixed steps, while Step runs exactly one.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/box2d/Box2dWorld.h"

namespace engine {

Vec2 PhysicsWorld::Gravity() {
  b2Vec2 g = Box2dWorld::Get().World().GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  b2World& world = Box2dWorld::Get().World();
  // Holds until the next call or until Reset restores the default.
  world.SetGravity(b2Vec2(gravity.x, gravity.y));
  // Resting bodies would not notice the change.
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

int PhysicsWorld::Advance(float deltaTime) { return Box2dWorld::Get().Advance(deltaTime); }
void PhysicsWorld::Step() { Box2dWorld::Get().Step(); }
// Step and OverlapPoint's world query work on body poses, which trail transforms moved by hand
// until this runs.
void PhysicsWorld::SyncTransforms() { Box2dWorld::Get().Sync(); }
Collider* PhysicsWorld::OverlapPoint(Vec2 worldPoint) { return Box2dWorld::Get().OverlapPoint(worldPoint); }
int PhysicsWorld::BodyCount() { return Box2dWorld::Get().BodyCount(); }
void PhysicsWorld::Reset() { Box2dWorld::Get().Reset(); }

}  // namespace engine
