/*
 * Brings the game from a parsed configuration to an application ready to run. BootGame does the
 * work common to the desktop and the browser: types and preference keys first, then the
 * application, its modules and the boot. RunGame adds the desktop's part, finding the assets
 * beforehand and turning the outcome into an exit code.
 */
#include "app/GameBoot.h"

#include <cstdio>

#include "engine/assets/AssetStore.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineModules.h"
#include "game/GameTypes.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"

namespace app {

std::string ResolveGotoTarget(const std::string& target) {
  if (target.find('/') != std::string::npos) return target;
  int32_t level = game::SceneLoader::GetLevelNumber(target);
  // Both tests must hold; otherwise the name falls through and is treated as a scene's own name.
  if (target.rfind("Level_", 0) == 0 && level >= 0) return game::SceneLoader::GetLevelScenePath(level);
  if (target == "HomeScene") return game::SceneLoader::HomeScenePath;
  // Nothing is looked up here, so a misspelt name still gives a path; BootGame checks it against
  // the build list.
  return "Assets/Scenes/" + target + game::SceneLoader::SceneExtension;
}

std::unique_ptr<engine::Application> BootGame(const engine::AppConfig& config, std::string& error) {
  engine::RegisterEngineTypes();
  game::RegisterGameTypes();
  game::SaveManager::DeclareKeys();
  auto application = std::make_unique<engine::Application>(config);
  engine::InstallEngineModules(*application);
  if (!config.gotoScene.empty()) {
    // The callback takes copies of its texts because it is kept beyond this block.
    std::string target = ResolveGotoTarget(config.gotoScene);
    // Refused there, the run would go on in the title and pass for a good one.
    application->OnFirstSceneActive([target, given = config.gotoScene] {
      if (!game::SceneLoader::LoadScene(target))
        engine::Application::Current()->EndForBadInput("--goto " + given + ": " + target + " could not be loaded");
    });
  }
  if (!application->Boot(error)) return nullptr;
  // The build list is read by now; a target outside it is a bad argument like any other.
  if (!config.gotoScene.empty()) {
    std::string target = ResolveGotoTarget(config.gotoScene);
    if (engine::SceneManager::Get().BuildIndexOf(target) < 0) {
      error = "--goto " + config.gotoScene + ": " + target + " is not a scene of the build (Assets/build.json)";
      // Leaving here also destroys the application that has just booted.
      return nullptr;
    }
  }
  return application;
}

int RunGame(const engine::AppConfig& config, const char* argv0) {
  // Must come before BootGame, which needs the asset root.
  engine::AssetStore::FindRoot(argv0);
  std::string error;
  std::unique_ptr<engine::Application> application = BootGame(config, error);
  if (!application) {
    std::fprintf(stderr, "riddlebox: %s\n", error.c_str());
    return 2;
  }
  return application->Run();
}

}  // namespace app
