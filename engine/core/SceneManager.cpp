/*
 * Loading and unloading each take two steps. BeginLoad builds the objects and parks them in a
 * SceneLoad; CompleteLoads later moves them into a new Scene, wakes them and tells the
 * subscribers, then the load's own handlers. BeginUnload only sets a mark, which ProcessUnloads
 * acts on. `_scenes` owns the loaded scenes in load order, `_current` points at one of them or is
 * null, and the persistent scene is held apart, so that searches and unloads pass it by.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

// A handler added after the load has completed runs at once, inside this call.
void SceneLoad::WhenDone(std::function<void()> handler) {
  if (_done)
    handler();
  else
    _handlers.push_back(std::move(handler));
}

SceneManager& SceneManager::Get() {
  static SceneManager manager;
  return manager;
}

// The persistent scene counts as loaded from the start, though no load ever completes for it.
SceneManager::SceneManager() : _persistent(std::make_unique<Scene>(0, "Persistent")) { _persistent->_loaded = true; }

void SceneManager::SetBuildList(std::vector<std::string> paths) { _build = std::move(paths); }

bool SceneManager::LoadBuildList(const std::string& assetPath) {
  std::vector<std::string> paths;
  std::string error;
  if (!_source) {
    Log::Error("SceneManager has no scene source to read " + assetPath + " from.");
    return false;
  }
  if (!_source->ReadBuildList(assetPath, paths, error)) {
    Log::Error(error);
    return false;
  }
  // Replaced only after a successful read; a failure leaves the previous list in force.
  _build = std::move(paths);
  return true;
}

std::string SceneManager::BuildScenePath(int index) const {
  if (index < 0 || index >= BuildSceneCount()) return "";
  return _build[index];
}

int SceneManager::BuildIndexOf(const std::string& path) const {
  for (size_t i = 0; i < _build.size(); ++i)
    if (_build[i] == path) return static_cast<int>(i);
  return -1;
}

bool SceneManager::SetCurrentScene(Scene* scene) {
  if (!scene || !scene->IsLoaded() || scene == _persistent.get()) return false;
  if (_current != scene) {
    _current = scene;
    Trace::Emit("scene_activated", {{"scene", scene->Name()}, {"path", scene->Path()}});
  }
  return true;
}

Scene* SceneManager::FindLoaded(const std::string& path) const {
  for (auto& s : _scenes)
    if (s->Path() == path) return s.get();
  return nullptr;
}

std::shared_ptr<SceneLoad> SceneManager::BeginLoad(const std::string& path) {
  if (BuildIndexOf(path) < 0) {
    Log::Warning("SceneManager refused to load " + path + ": it is not in the build scene list.");
    return nullptr;
  }
  if (!_source) {
    Log::Error("SceneManager has no scene source to load " + path + " from.");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoad>();
  op->_path = path;
  // The roots belong to the SceneLoad until CompleteLoads hands them to a scene.
  if (!_source->BuildScene(path, op->_roots)) return nullptr;  // the source logged why
  _loading.push_back(op);
  return op;
}

void SceneManager::CompleteLoads() {
  std::vector<std::shared_ptr<SceneLoad>> loading;
  // A load begun by a hook or handler below goes into the emptied list and completes at the next
  // call, not in this loop.
  loading.swap(_loading);
  for (auto& op : loading) {
    auto scene = std::make_unique<Scene>(_nextHandle++, op->_path);
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    std::vector<Ref<SceneObject>> roots;
    for (auto& root : op->_roots) roots.emplace_back(raw->AddRoot(std::move(root)));
    op->_roots.clear();
    // Must come before SetCurrentScene below, which refuses a scene that is not loaded.
    raw->_loaded = true;
    for (auto& root : roots) root->RefreshActive(true);
    Trace::Emit("scene_loaded", {{"scene", raw->Name()}, {"path", raw->Path()}});
    if (!_current) SetCurrentScene(raw);
    // Hooks may take a root out of the scene (MarkPersistent) or add roots; walk the roots as
    // they were loaded.
    for (auto& root : roots)
      if (SceneObject* o = root.Get()) Lifecycle::Get().Wake(o);
    // Walks a copy, so that a handler may subscribe or unsubscribe without upsetting the loop. One
    // that is removed meanwhile still gets this call.
    auto handlers = _loadedHandlers;
    for (auto& [id, handler] : handlers)
      if (raw->IsLoaded()) handler(raw, LoadPlacement::Beside);
    // Set before the completions run: a WhenDone called from one of them then runs its handler at
    // once instead of storing it where nothing would call it.
    op->_done = true;
    auto completions = std::move(op->_handlers);
    op->_handlers.clear();
    for (auto& handler : completions) handler();
  }
}

bool SceneManager::BeginUnload(Scene* scene) {
  if (!scene || scene == _persistent.get() || !scene->IsLoaded() || scene->_unloadRequested) return false;
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [scene](auto& s) { return s.get() == scene; });
  if (it == _scenes.end()) return false;
  scene->_unloadRequested = true;
  return true;
}

bool SceneManager::BeginUnload(const std::string& path) {
  // Scenes already marked are passed over, so when a path is loaded twice, two calls unload both,
  // the earlier load first.
  for (auto& s : _scenes)
    if (s->Path() == path && !s->_unloadRequested) return BeginUnload(s.get());
  return false;
}

void SceneManager::FinishUnload(Scene* scene) {
  // Cleared before the objects go, so that their teardown hooks find the scene no longer loaded
  // and SetCurrentScene refuses it.
  scene->_loaded = false;
  scene->_valid = false;
  while (!scene->_roots.empty()) Lifecycle::Get().DestroyNow(scene->_roots.back().get());
  Trace::Emit("scene_unloaded", {{"scene", scene->Name()}, {"path", scene->Path()}});
}

void SceneManager::ProcessUnloads() {
  for (size_t i = 0; i < _scenes.size();) {
    Scene* scene = _scenes[i].get();
    if (!scene->_unloadRequested) {
      ++i;
      continue;
    }
    FinishUnload(scene);
    std::unique_ptr<Scene> owned = std::move(_scenes[i]);
    // The next scene slides into index `i`, which is why `i` does not advance here.
    _scenes.erase(_scenes.begin() + i);
    if (_current == scene) {
      _current = nullptr;
      // The earliest loaded of the remaining scenes takes over. If it is marked for unloading too,
      // its own turn in this loop passes the role on again.
      if (!_scenes.empty()) SetCurrentScene(_scenes.front().get());
    }
  }
}

int SceneManager::SubscribeSceneLoaded(SceneLoadedHandler handler) {
  int id = _nextSubscription++;
  _loadedHandlers.emplace_back(id, std::move(handler));
  return id;
}

void SceneManager::UnsubscribeSceneLoaded(int id) {
  std::erase_if(_loadedHandlers, [id](auto& p) { return p.first == id; });
}

// Pending loads are dropped without completing; loaded scenes then go last to first, and the
// persistent objects after them, with their hooks run. The build list, the source and the handle
// counter stay, so handles are not reused afterwards.
void SceneManager::Reset() {
  _loading.clear();
  while (!_scenes.empty()) {
    FinishUnload(_scenes.back().get());
    _scenes.pop_back();
  }
  while (!_persistent->_roots.empty()) Lifecycle::Get().DestroyNow(_persistent->_roots.back().get());
  _current = nullptr;
  _loadedHandlers.clear();
}

}  // namespace engine
