#pragma once

namespace engine {

class Application;

/// Registers this module's component types.
void RegisterPhysicsTypes();
/// Plugs this module into the frame.
void InstallPhysics(Application& app);

}  // namespace engine
