/*
 * Both functions have empty bodies, so calling them has no effect.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"

namespace engine {

void RegisterPhysicsTypes() {}
void InstallPhysics(Application& app) {}

}  // namespace engine
