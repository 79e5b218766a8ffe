#pragma once
#include <memory>
#include <string>

#include "engine/runtime/AppConfig.h"

namespace engine {
class Application;
}

namespace app {

/// Resolves a --goto target: "Level_N" becomes the level's scene path; a path stays as it is.
std::string ResolveGotoTarget(const std::string& target);
/// Registers the types, makes the application with the engine's modules and boots it (the asset
/// root must be set); nullptr, with a message in `error`, when the run cannot start (exit code 2),
/// a --goto scene outside the build among them.
std::unique_ptr<engine::Application> BootGame(const engine::AppConfig& config, std::string& error);
/// Boots the game with this configuration and runs it; the process exit code.
int RunGame(const engine::AppConfig& config, const char* argv0);

}  // namespace app
