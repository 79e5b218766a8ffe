#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSource.h"

namespace engine {

/// A scene load in flight. Completion handlers run once, on the main thread, in a later frame.
class SceneLoad {
 public:
  /// The scene has joined the game.
  bool IsDone() const { return _done; }
  /// Runs `handler` when the load completes (at once when it already has).
  void WhenDone(std::function<void()> handler);
  /// The path that was asked for.
  const std::string& Path() const { return _path; }

 private:
  friend class SceneManager;
  std::string _path;
  bool _done = false;
  std::vector<std::unique_ptr<SceneObject>> _roots;
  std::vector<std::function<void()>> _handlers;
};

enum class LoadPlacement { Alone, Beside };

/// The loaded scenes in load order, the current scene, the build scene list, loads and unloads.
class SceneManager {
 public:
  /// The one manager; it lives for the whole run.
  static SceneManager& Get();

  /// Where build lists and scenes are read from; without one nothing loads (one error line).
  void SetSource(std::unique_ptr<SceneSource> source) { _source = std::move(source); }

  // The build scene list.
  /// Sets the scenes that may be loaded, in build order.
  void SetBuildList(std::vector<std::string> paths);
  /// Reads `Assets/build.json` ({"scenes": [paths...]}); false with one error line when it cannot.
  bool LoadBuildList(const std::string& assetPath = "Assets/build.json");
  /// Scenes in the build list.
  int BuildSceneCount() const { return static_cast<int>(_build.size()); }
  /// The path at `index` of the build list; empty outside it.
  std::string BuildScenePath(int index) const;
  /// -1 when the path is not in the build.
  int BuildIndexOf(const std::string& path) const;

  // Loaded scenes.
  /// Scenes loaded now, the persistent scene not counted.
  int LoadedSceneCount() const { return static_cast<int>(_scenes.size()); }
  /// The loaded scene at `index`, in load order; owned by the manager.
  Scene* LoadedScene(int index) const { return _scenes[index].get(); }
  /// Where new objects go; null before the first scene loads.
  Scene* CurrentScene() const { return _current; }
  /// Makes a loaded scene the current one (traced as "scene_activated" when it changes);
  /// false for null, the persistent scene or a scene not loaded.
  bool SetCurrentScene(Scene* scene);
  /// The loaded scene of that path, or null.
  Scene* FindLoaded(const std::string& path) const;
  /// The pseudo-scene of persistent objects; never among the loaded scenes.
  Scene& PersistentScene() { return *_persistent; }

  /// Starts loading `path` beside the loaded scenes. The file is read and its objects are built
  /// now; they join the game (hooks, notification, completion) at the next frame. Returns null,
  /// with one error line, when the path is not in the build or the file cannot be read.
  std::shared_ptr<SceneLoad> BeginLoad(const std::string& path);
  /// Starts unloading; the scene's objects are destroyed at the end of the frame.
  bool BeginUnload(Scene* scene);
  /// Unloads the loaded scene of that path; false when none is loaded or its unload is
  /// already asked for.
  bool BeginUnload(const std::string& path);

  using SceneLoadedHandler = std::function<void(Scene*, LoadPlacement)>;
  /// Calls `handler` each time a scene joins the game, with how it was loaded; returns the id
  /// to unsubscribe with.
  int SubscribeSceneLoaded(SceneLoadedHandler handler);
  /// Stops the handler of that id; nothing for an unknown id.
  void UnsubscribeSceneLoaded(int id);

  /// Every component of type T in the persistent objects, then the loaded scenes in load order.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (SceneObject* root : _persistent->Roots()) root->CollectInTree(out, includeInactive);
    for (auto& scene : _scenes)
      for (SceneObject* root : scene->Roots()) root->CollectInTree(out, includeInactive);
    return out;
  }

  /// Frame step: loads that were started join the game.
  void CompleteLoads();
  /// Frame step: unloads that were asked for are carried out.
  void ProcessUnloads();
  /// Destroys every scene and persistent object (shutdown, tests).
  void Reset();

 private:
  SceneManager();
  void FinishUnload(Scene* scene);

  std::unique_ptr<SceneSource> _source;
  std::vector<std::string> _build;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistent;
  Scene* _current = nullptr;
  std::vector<std::shared_ptr<SceneLoad>> _loading;
  std::vector<std::pair<int, SceneLoadedHandler>> _loadedHandlers;
  int _nextHandle = 1;
  int _nextSubscription = 1;
};

}  // namespace engine
