#pragma once

namespace engine {

class Application;

/// Registers this module's component types.
void RegisterTweenTypes();
/// Plugs this module into the frame.
void InstallTween(Application& app);

}  // namespace engine
