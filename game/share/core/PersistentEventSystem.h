#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
class TypeInfo;
}

namespace game {

/// Keeps the UI event dispatcher on its object alive across scene switches and removes the
/// extra dispatchers that newly loaded scenes bring, so that exactly one handles UI input.
class PersistentEventSystem : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type) {}
  static engine::Ref<PersistentEventSystem> Instance;

  void OnSceneLoaded(engine::Scene* scene, engine::LoadPlacement mode);

 protected:
  void OnCreate() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  int _subscription = 0;
};

}  // namespace game
