#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"

namespace game {

/// Level 1: the first tap on the button on the picture wins one second later.
class ClickToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> mySound;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  engine::UICanvas* FindCanvasInCurrentScene() const;
  void OnBtnClick();
  void TriggerWin();

  engine::Ref<engine::UIButton> _btn;
  engine::Ref<engine::UICanvas> canvas;
  engine::Ref<engine::SceneObject> image1;
  engine::Ref<engine::SceneObject> image2;
  bool isWinTriggered = false;
};

}  // namespace game
