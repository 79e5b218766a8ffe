#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

/// Every scene switch: load the target beside the current scene, make it active when loaded,
/// unload the rest. Static only; no state of its own.
class SceneLoader {
 public:
  SceneLoader() = delete;

  static std::string GetLevelScenePath(int32_t level);
  /// False, with an error line, when the load cannot begin: the scene is not in the build, or
  /// its file cannot be read or does not build (the current scene stays).
  static bool LoadScene(const std::string& scenePath);
  /// The same as LoadScene: the other scenes are unloaded too.
  static void LoadSceneAdditive(const std::string& scenePath);
  static void LoadLevel(int32_t level);
  static void LoadLevelAdditive(int32_t level);
  static void LoadHomeScene();
  static void UnloadScene(const std::string& scenePath);
  static void UnloadLevel(int32_t level);
  static void CloseCurrentScene(engine::SceneObject* sceneObject);
  /// The next level, or home when there is none.
  static void LoadNextLevel(engine::SceneObject* sceneObject);
  /// A fresh copy of the current level.
  static void ReloadCurrentLevel(engine::SceneObject* sceneObject);
  /// The highest level number among the build's scenes; at least 0.
  static int32_t GetMaxLevelInBuildSettings();
  static int32_t GetLevelNumber(const engine::Scene* scene);

  static constexpr const char* SceneExtension = ".scene";
  static constexpr const char* HomeScenePath = "Assets/Scenes/HomeScene.scene";
  static constexpr const char* LevelScenePath = "Assets/Scenes/Levels/Level_{0}.scene";

  /// The number after the last "_" of a scene name, or -1.
  static int32_t GetLevelNumber(const std::string& sceneName);

 private:
  static bool IsLevelInBuildSettings(int32_t level);
  static bool LoadSceneAndUnloadOthers(const std::string& scenePath);
  static void UnloadAllExcept(engine::Scene* keepScene);
};

}  // namespace game
