#pragma once

namespace engine {

class Application;

/// Registers this module's component types.
void RegisterUITypes();
/// Plugs this module into the frame.
void InstallUI(Application& app);

}  // namespace engine
