#pragma once

namespace engine {

class Application;

/// Plugs this module into the game: scenes are read from the asset files.
void InstallAssets(Application& app);

}  // namespace engine
