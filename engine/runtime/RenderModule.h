#pragma once

namespace engine {

class Application;

/// Registers this module's component types.
void RegisterRenderTypes();
/// Plugs this module into the frame.
void InstallRender(Application& app);

}  // namespace engine
