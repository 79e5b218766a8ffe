/*
 * Makes the first instance persistent and has later ones destroy their own object. While shown, it
 * listens for scene loads and thins out the UI dispatchers after each.
 */
#include "game/share/core/PersistentEventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIEventDispatcher.h"

namespace game {
using engine::SceneManager;
using engine::SceneObject;
using engine::UIEventDispatcher;

engine::Ref<PersistentEventSystem> PersistentEventSystem::Instance;

void PersistentEventSystem::OnCreate() {
  if (Instance && Instance.Get() != this) {
    SceneObject::Destroy(Owner());
    return;
  }
  Instance = this;
  Owner()->MarkPersistent();
}

void PersistentEventSystem::OnShown() {
  _subscription = SceneManager::Get().SubscribeSceneLoaded(
      [this](engine::Scene* scene, engine::LoadPlacement mode) { OnSceneLoaded(scene, mode); });
}

void PersistentEventSystem::OnHidden() {
  // The handler captures a raw this, so it must not stay subscribed once the component is gone.
  SceneManager::Get().UnsubscribeSceneLoaded(_subscription);
  _subscription = 0;
}

void PersistentEventSystem::OnSceneLoaded(engine::Scene*, engine::LoadPlacement) {
  std::vector<UIEventDispatcher*> dispatchers = SceneManager::Get().FindAll<UIEventDispatcher>(false);
  // Starts at 1 to keep the first one found.
  for (size_t i = 1; i < dispatchers.size(); ++i) SceneObject::Destroy(dispatchers[i]->Owner());
}

}  // namespace game
