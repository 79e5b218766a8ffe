/*
 * Forwards the static physics calls to the one PhysicsBackend and keeps no state of its own. The
 * backend is fetched anew on each call, without asking Alive(), so these calls belong to the time
 * before the world is gone.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsBackend.h"

namespace engine {

Vec2 PhysicsWorld::Gravity() { return PhysicsBackend::Get().Gravity(); }
void PhysicsWorld::SetGravity(Vec2 gravity) { PhysicsBackend::Get().SetGravity(gravity); }
int PhysicsWorld::Advance(float deltaTime) { return PhysicsBackend::Get().Advance(deltaTime); }
void PhysicsWorld::Step() { PhysicsBackend::Get().Step(); }
void PhysicsWorld::SyncNow() { PhysicsBackend::Get().Sync(); }
Collider* PhysicsWorld::ColliderAt(Vec2 worldPoint) { return PhysicsBackend::Get().ColliderAt(worldPoint); }
int PhysicsWorld::BodyCount() { return PhysicsBackend::Get().BodyCount(); }
void PhysicsWorld::Reset() { PhysicsBackend::Get().Reset(); }

}  // namespace engine
