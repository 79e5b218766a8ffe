#include "game/levels/level_1/ClickToWin.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::Log;
using engine::SceneObject;

// The name "TriggerWin" must match the string that OnBtnClick passes to CallLater.
void ClickToWin::Describe(engine::TypeInfo& type) {
  type.Field("mySound", &ClickToWin::mySound).Method("TriggerWin", &ClickToWin::TriggerWin);
}

engine::UICanvas* ClickToWin::FindCanvasInCurrentScene() const {
  for (engine::UICanvas* c : engine::SceneManager::Get().FindAll<engine::UICanvas>(true))
    if (c->Owner()->GetScene() == Owner()->GetScene()) return c;
  return nullptr;
}

void ClickToWin::OnCreate() {
  canvas = FindCanvasInCurrentScene();
  if (!canvas) {
    Log::Error("ClickToWin cannot find Canvas in current scene.");
    return;
  }
  SceneObject* panel = canvas->Owner()->FindChild("Panel");
  if (!panel) {
    Log::Error("ClickToWin cannot find Panel under level Canvas.");
    return;
  }
  SceneObject* second = panel->FindChild("Image2");
  SceneObject* first = panel->FindChild("Image1");
  if (!second || !first) {
    Log::Error("ClickToWin cannot find Image1 or Image2 under Panel.");
    return;
  }
  // Assigned together once both are found, so OnFirstFrame never works with half a pair.
  image2 = second;
  image1 = first;
}

void ClickToWin::OnFirstFrame() {
  if (!image1 || !image2) return;
  image1->SetShown(true);
  image2->SetShown(false);
  SceneObject* button = image1->FindChild("Button");
  if (!button) {
    Log::Error("ClickToWin cannot find Button under Image1.");
    return;
  }
  _btn = button->Get<engine::UIButton>();
  if (!_btn) return;
  engine::Ref<ClickToWin> self(this);
  _btn->onTap.Add([self] {
    if (self) self->OnBtnClick();
  });
}

void ClickToWin::OnBtnClick() {
  if (isWinTriggered) return;
  isWinTriggered = true;
  // Without an audio manager the tap is silent; the win still follows.
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, mySound);
  // The box rattles at once, as if about to spring open, for the second before the win. With less
  // motion it rattles by nothing: the wobble still runs, so the random draws after it stay the same.
  if (image1)
    engine::Tweens::Wobble(image1.Get(), 0.8f, SaveManager::IsMotionReduced() ? 0.0f : 4.0f,
                           {.swingsPerSecond = 14, .stray = 30, .diesDown = true, .strayEachSwing = true});
  CallLater("TriggerWin", 1.0f);
}

void ClickToWin::TriggerWin() { CallService(LevelUIManager::Instance, &LevelUIManager::win); }

}  // namespace game
