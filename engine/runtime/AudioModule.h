#pragma once

namespace engine {

class Application;

/// Registers this module's component types.
void RegisterAudioTypes();
/// Plugs this module into the frame.
void InstallAudio(Application& app);

}  // namespace engine
