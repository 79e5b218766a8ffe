#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"

namespace game {

/// The title screen: the title picture of the stored language and a start button that pulses
/// until it is tapped, which enters the home scene.
class HomeUIAnimation : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);
  static constexpr const char* HomeScenePath = "Assets/Scenes/HomeScene.scene";

  engine::Ref<engine::UIRect> startButton;
  float buttonScaleMax = 1.52f;
  float buttonPulseDuration = 0.5f;
  engine::Ref<engine::UIButton> startButtonComponent;
  engine::Ref<engine::SceneObject> titleImage_cn;
  engine::Ref<engine::SceneObject> titleImage_en;

  void BindStartButton();
  void OnClickStartButton();

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
