#include "app/GameBoot.h"

#include <cstdio>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineModules.h"
#include "game/GameTypes.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"

namespace app {

std::string ResolveGotoTarget(const std::string& target) {
  if (target.find('/') != std::string::npos) return target;
  int32_t level = game::SceneLoader::GetLevelNumber(target);
  if (target.rfind("Level_", 0) == 0 && level >= 0) return game::SceneLoader::GetLevelScenePath(level);
  if (target == "HomeScene") return game::SceneLoader::HomeScenePath;
  return "Assets/Scenes/" + target + game::SceneLoader::SceneExtension;
}

int RunGame(const engine::AppConfig& config, const char* argv0) {
  engine::AssetStore::FindRoot(argv0);
  engine::RegisterEngineTypes();
  game::RegisterGameTypes();
  game::SaveManager::DeclareKeys();
  engine::Application application(config);
  engine::InstallEngineModules(application);
  if (!config.gotoScene.empty()) {
    std::string target = ResolveGotoTarget(config.gotoScene);
    application.OnFirstSceneActive([target] { game::SceneLoader::LoadScene(target); });
  }
  std::string error;
  if (!application.Boot(error)) {
    std::fprintf(stderr, "riddlebox: %s\n", error.c_str());
    return 2;
  }
  return application.Run();
}

}  // namespace app
