// Loads one scene into a headless game and runs frames, drawing them: the mutation run starts
// one of these for each mutated file. Exit 0 when the scene was loaded and played, 10 when it
// was refused (with its error lines); anything else (a signal, a sanitizer's report) is a fault.
//   mutation_load ROOT SCENE FRAMES     ROOT holds Assets/; SCENE is a path in the build list
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineModules.h"
#include "game/GameTypes.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mutation_load ROOT SCENE FRAMES\n");
    return 2;
  }
  const std::string scene = argv[2];
  engine::AssetStore::SetRoot(argv[1]);
  engine::Log::SetQuiet(true);
  engine::RegisterEngineTypes();
  game::RegisterGameTypes();
  game::SaveManager::DeclareKeys();
  engine::AppConfig config;
  config.headless = true;
  config.headlessDraw = true;
  config.seed = 1;
  engine::Application application(config);
  engine::InstallEngineModules(application);
  std::string error;
  if (!application.BootEmpty(error) || !engine::SceneManager::Get().LoadBuildList()) {
    std::fprintf(stderr, "mutation_load: %s\n", error.c_str());
    return 2;
  }
  // The game's own switch: load beside, make it active, unload the rest.
  game::SceneLoader::LoadScene(scene);
  int frames = std::atoi(argv[3]);
  bool loaded = false;
  for (int i = 0; i < frames; ++i) {
    application.Frame();
    engine::Scene* active = engine::SceneManager::Get().CurrentScene();
    loaded |= active && active->Path() == scene;
  }
  return loaded ? 0 : 10;
}
