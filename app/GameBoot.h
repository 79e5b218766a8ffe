#pragma once
#include <string>

#include "engine/runtime/AppConfig.h"

namespace app {

/// Resolves a --goto target: "Level_N" becomes the level's scene path; a path stays as it is.
std::string ResolveGotoTarget(const std::string& target);
/// Boots the game with this configuration and runs it; the process exit code.
int RunGame(const engine::AppConfig& config, const char* argv0);

}  // namespace app
