#include "game/share/screens/MainMenuManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"

namespace game {

void HomeUIAnimation::Describe(engine::TypeInfo& type) {
  type.Field("startButton", &HomeUIAnimation::startButton)
      .Field("buttonScaleMax", &HomeUIAnimation::buttonScaleMax)
      .Field("buttonPulseDuration", &HomeUIAnimation::buttonPulseDuration)
      .Field("titleImage_cn", &HomeUIAnimation::titleImage_cn)
      .Field("titleImage_en", &HomeUIAnimation::titleImage_en)
      .Method("OnClickStartButton", &HomeUIAnimation::OnClickStartButton);
}

void HomeUIAnimation::OnFirstFrame() {
  if (startButton) {
    BindStartButton();
    // Tied to the button's object: the pulse ends when the title scene is unloaded. With less
    // motion asked for the button stands still.
    if (!SaveManager::IsMotionReduced())
      engine::Tweens::ScaleTo(startButton->Owner(), engine::Vec3(buttonScaleMax), buttonPulseDuration)
          ->WithEase(engine::Ease::InOutSine)
          ->Repeat(-1, engine::RepeatMode::BackAndForth);
  }
  bool chinese = SaveManager::GetLanguage() == "zh";
  // Both pictures are part of the title scene; a missing one is simply not shown.
  if (titleImage_cn) titleImage_cn->SetShown(chinese);
  if (titleImage_en) titleImage_en->SetShown(!chinese);
}

void HomeUIAnimation::BindStartButton() {
  engine::SceneObject* button = startButton->Owner();
  startButtonComponent = button->Get<engine::UIButton>();
  if (!startButtonComponent) startButtonComponent = button->Add<engine::UIButton>();
  if (auto* image = button->Get<engine::UIImage>()) startButtonComponent->tintTarget = image;
  startButtonComponent->onTap.Remove(this, "OnClickStartButton");
  engine::Ref<HomeUIAnimation> self(this);
  startButtonComponent->onTap.Add(
      [self] {
        if (self) self->OnClickStartButton();
      },
      this, "OnClickStartButton");
}

void HomeUIAnimation::OnClickStartButton() { SceneLoader::LoadScene(HomeScenePath); }

}  // namespace game
