#include "engine/runtime/PhysicsModule.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Application.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<PhysicsBody>("PhysicsBody", &PhysicsBody::Describe);
  registry.Register<BoxCollider>("BoxCollider", &BoxCollider::Describe);
  registry.Register<CircleCollider>("CircleCollider", &CircleCollider::Describe);
}

void InstallPhysics(Application& app) {
  // A new run starts with no time owed from an earlier one (tests make many apps).
  PhysicsWorld::Reset();
  app.AddStep(FrameStep::Physics, [] { PhysicsWorld::Advance(Time::FrameTime()); });
  app.AddStep(FrameStep::Shutdown, [] { PhysicsWorld::Reset(); });
}

}  // namespace engine
