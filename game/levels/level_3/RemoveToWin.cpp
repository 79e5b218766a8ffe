/*
 * Removes listed pictures under the mouse or a touch until none has an enabled image. Held buttons
 * and resting or moving touches count as well as fresh presses, so one swipe clears what it passes
 * over. Each removal disables the image, records the object so that later frames skip it, and then
 * checks for the win.
 */
#include "game/levels/level_3/RemoveToWin.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIRect.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/VibrationManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::Input;
using engine::SceneObject;
using engine::TouchState;

void RemoveToWin::Describe(engine::TypeInfo& type) {
  type.Field("gameObjects", &RemoveToWin::gameObjects).Field("popSound", &RemoveToWin::popSound);
}

void RemoveToWin::OnFrame() {
  if (isWin) return;
  // Mouse and touches are both tested in a frame. Should both report the same point, the second
  // pass finds the picture already in removedObjects.
  if ((Input::ButtonPressed(0) || Input::ButtonHeld(0)) &&
      !LevelUIManager::IsPointerOverLevelUI(Input::MousePosition()))
    TryRemoveAtPosition(Input::MousePosition());
  for (const engine::Touch& touch : Input::Touches()) {
    if (touch.state == TouchState::Up || touch.state == TouchState::Cancelled) continue;
    if (!LevelUIManager::IsPointerOverLevelUI(touch.position)) TryRemoveAtPosition(touch.position);
  }
}

const engine::Camera* RemoveToWin::GetEventCamera(const engine::UIRect& rect) {
  auto* canvas = rect.Owner()->GetUpward<engine::UICanvas>();
  return canvas ? canvas->PointerCamera() : nullptr;
}

void RemoveToWin::TryRemoveAtPosition(engine::Vec2 screenPosition) {
  for (auto& entry : gameObjects) {
    SceneObject* target = entry.Get();
    if (!target || removedObjects.count(target)) continue;
    auto* image = target->Get<engine::UIImage>();
    auto* rect = target->Get<engine::UIRect>();
    if (!image || !rect || !image->Enabled() || !target->IsShownInTree()) {
      removedObjects.insert(target);
      continue;
    }
    // The loop goes on after a hit, so overlapping pictures under one point are removed together.
    if (rect->ContainsScreenPoint(screenPosition, GetEventCamera(*rect))) RemoveTarget(target, image);
  }
}

void RemoveToWin::RemoveTarget(SceneObject* target, engine::UIImage* image) {
  // Must come before CheckWin, which goes by the enabled flag and not by removedObjects.
  image->SetEnabled(false);
  // Only the picture pops; the sticker is cleared this moment all the same.
  if (auto* motion = target->Get<engine::UIMotion>()) motion->Play(engine::MotionKind::Pop);
  removedObjects.insert(target);
  // When the sound call reports failure, a light vibration takes its place.
  if (!CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, popSound)) VibrationManager::LightVibrate();
  CheckWin();
}

void RemoveToWin::CheckWin() {
  if (isWin) return;
  for (auto& entry : gameObjects) {
    SceneObject* target = entry.Get();
    if (!target) continue;
    auto* image = target->Get<engine::UIImage>();
    // Only an enabled image holds up the win; an empty entry or an object without an image does
    // not.
    if (image && image->Enabled()) return;
  }
  isWin = true;
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

}  // namespace game
