/*
 * Builds level scene paths, reads level numbers back out of scene names, and sends each load
 * through LoadSceneAndUnloadOthers. That call only begins the load; making the new scene current
 * and unloading the rest happen later, in the completion callback. The next-level and reload calls
 * take the level from the name of the scene that holds the given object, so they rely on level
 * scenes being named with an underscore and the number at the end.
 */
#include "game/share/manager/SceneLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIScreenFade.h"
#include "game/share/manager/SaveManager.h"

namespace game {
using engine::Log;
using engine::Scene;
using engine::SceneManager;

namespace {
// A switch shows the new scene through a wash of the paper colour that clears in 0.3 s.
const engine::Color SwitchFadeColor{0.969f, 0.945f, 0.918f, 0.85f};
constexpr float SwitchFadeSeconds = 0.3f;
}  // namespace

std::string SceneLoader::GetLevelScenePath(int32_t level) {
  std::string path = LevelScenePath;
  // The 3 is the length of the placeholder: level 12 gives Assets/Scenes/Levels/Level_12.scene.
  // LevelScenePath must keep its {0}, since replace throws when find comes back with npos.
  path.replace(path.find("{0}"), 3, std::to_string(level));
  return path;
}

bool SceneLoader::LoadScene(const std::string& scenePath) { return LoadSceneAndUnloadOthers(scenePath); }
void SceneLoader::LoadSceneAdditive(const std::string& scenePath) { LoadSceneAndUnloadOthers(scenePath); }
void SceneLoader::LoadLevel(int32_t level) { LoadScene(GetLevelScenePath(level)); }
void SceneLoader::LoadLevelAdditive(int32_t level) { LoadLevel(level); }
void SceneLoader::LoadHomeScene() { LoadScene(HomeScenePath); }

void SceneLoader::UnloadScene(const std::string& scenePath) { SceneManager::Get().BeginUnload(scenePath); }
void SceneLoader::UnloadLevel(int32_t level) { UnloadScene(GetLevelScenePath(level)); }

void SceneLoader::CloseCurrentScene(engine::SceneObject* sceneObject) {
  if (!sceneObject) return;
  Scene* scene = sceneObject->GetScene();
  if (scene && scene->IsValid() && scene->IsLoaded()) SceneManager::Get().BeginUnload(scene);
}

bool SceneLoader::LoadSceneAndUnloadOthers(const std::string& scenePath) {
  auto op = SceneManager::Get().BeginLoad(scenePath);
  if (!op) {
    Log::Error("SceneLoader failed to load scene: " + scenePath);
    return false;
  }
  // The callback can outlive the caller's string, so it captures a copy.
  std::string remembered = scenePath;
  op->WhenDone([remembered] {
    SceneManager& sm = SceneManager::Get();
    // The last entry of the loaded list is taken as the new scene: with two scenes loaded, that is
    // index 1.
    Scene* last = sm.LoadedSceneCount() > 0 ? sm.LoadedScene(sm.LoadedSceneCount() - 1) : nullptr;
    if (last && last->IsValid() && last->IsLoaded()) {
      // The new scene becomes current before the others are told to unload, so the current scene
      // is not one that is leaving.
      sm.SetCurrentScene(last);
      UnloadAllExcept(last);
      // The new scene is already active and playable; the wash only softens the cut.
      engine::UIScreenFade::Begin(SwitchFadeColor, SwitchFadeSeconds);
    } else {
      Log::Error("SceneLoader loaded scene is invalid: " + remembered);
    }
  });
  return true;
}

void SceneLoader::UnloadAllExcept(Scene* keepScene) {
  SceneManager& sm = SceneManager::Get();
  // Counting down means a scene that drops out of the list does not shift those still to be
  // visited.
  for (int i = sm.LoadedSceneCount() - 1; i >= 0; --i) {
    Scene* s = sm.LoadedScene(i);
    if (s != keepScene && s->IsValid() && s->IsLoaded()) sm.BeginUnload(s);
  }
}

int32_t SceneLoader::GetLevelNumber(const std::string& sceneName) {
  // "Level_12" gives 12. "HomeScene" has no underscore and "Level_" has nothing after it, so both
  // give -1, as does a tail that ParseInt32 refuses.
  size_t underscore = sceneName.find_last_of('_');
  if (underscore == std::string::npos || underscore + 1 == sceneName.size()) return -1;
  int32_t level = -1;
  if (!SaveManager::ParseInt32(sceneName.substr(underscore + 1), level)) return -1;
  return level;
}

int32_t SceneLoader::GetLevelNumber(const Scene* scene) { return scene ? GetLevelNumber(scene->Name()) : -1; }

bool SceneLoader::IsLevelInBuildSettings(int32_t level) {
  return SceneManager::Get().BuildIndexOf(GetLevelScenePath(level)) >= 0;
}

int32_t SceneLoader::GetMaxLevelInBuildSettings() {
  // Starting at 0 also absorbs the -1 of scenes without a number. Levels 1, 2 and 5 give 5: this
  // is the highest number, not a count.
  int32_t highest = 0;
  SceneManager& sm = SceneManager::Get();
  for (int i = 0; i < sm.BuildSceneCount(); ++i)
    highest = std::max(highest, GetLevelNumber(Scene::NameOfPath(sm.BuildScenePath(i))));
  return highest;
}

void SceneLoader::LoadNextLevel(engine::SceneObject* sceneObject) {
  int32_t n = GetLevelNumber(sceneObject ? sceneObject->GetScene() : nullptr);
  if (n < 0) {
    Log::Error("SceneLoader cannot get the current level number.");
    LoadHomeScene();
    return;
  }
  if (IsLevelInBuildSettings(n + 1)) {
    LoadScene(GetLevelScenePath(n + 1));
    return;
  }
  Log::Warning("SceneLoader cannot load level because it is not in Build Settings: " + std::to_string(n + 1));
  LoadHomeScene();
}

void SceneLoader::ReloadCurrentLevel(engine::SceneObject* sceneObject) {
  int32_t n = GetLevelNumber(sceneObject ? sceneObject->GetScene() : nullptr);
  // Unlike LoadNextLevel, an unknown level leaves the player in place instead of going home.
  if (n < 0) {
    Log::Error("SceneLoader cannot get the current level number.");
    return;
  }
  LoadScene(GetLevelScenePath(n));
}

}  // namespace game
