#include "game/levels/level_2/RotateToWin.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/LoopSound.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::PointerEventType;
using engine::PointerHandler;

namespace {
// An angle read back from a rotation carries float noise (5° reads as 5.0000005°): without
// this slack a board laid exactly on the tolerance would miss.
constexpr float AngleSlack = 1e-3f;
}  // namespace

void RotateToWin::Describe(engine::TypeInfo& type) {
  type.Field("targetAngle", &RotateToWin::targetAngle)
      .Field("tolerance", &RotateToWin::tolerance)
      .Field("woodenSound", &RotateToWin::woodenSound)
      .Field("grabSound", &RotateToWin::grabSound);
}

void RotateToWin::OnCreate() { woodenAudioSource = LoopSound::AddSource(Owner(), woodenSound); }

unsigned RotateToWin::PointerEventsTaken() const {
  // The mask has to name each event that OnPointerEvent handles.
  return Bit(PointerEventType::Down) | Bit(PointerEventType::Drag) | Bit(PointerEventType::Up);
}

void RotateToWin::OnPointerEvent(PointerEventType type, engine::PointerEvent& event) {
  switch (type) {
    case PointerEventType::Down:
      Grab(event);
      break;
    case PointerEventType::Drag:
      Turn(event);
      break;
    case PointerEventType::Up:
      LetGo(event);
      break;
    default:
      break;
  }
}

float RotateToWin::GetPointerAngle(const engine::PointerEvent& eventData) const {
  // On a screen-overlay canvas world units are screen pixels: the centre needs no camera.
  engine::Vec3 centre = Owner()->GetTransform().Position();
  // The factor is 180/π, from radians to degrees: a pointer straight above the centre gives 90.
  return std::atan2(eventData.position.y - centre.y, eventData.position.x - centre.x) * 57.29578f;
}

void RotateToWin::Grab(const engine::PointerEvent& eventData) {
  if (isWin || LevelUIManager::IsPointerOverLevelUI(eventData.position)) return;
  angleOffset = Owner()->GetTransform().AngleZ() - GetPointerAngle(eventData);
  isDragging = true;
  // Taken in hand as every picked-up thing is: a short sound and a light vibration.
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, grabSound);
  PlayWoodenSound();
}

void RotateToWin::Turn(const engine::PointerEvent& eventData) {
  if (isWin || !isDragging) return;
  Owner()->GetTransform().SetRotation(engine::RotationZ(GetPointerAngle(eventData) + angleOffset));
  PlayWoodenSound();
}

void RotateToWin::LetGo(const engine::PointerEvent&) {
  if (isWin || !isDragging) return;
  isDragging = false;
  StopWoodenSound();
  float z = Owner()->GetTransform().AngleZ();
  float folded = z > 180 ? z - 360 : z;
  if (std::abs(folded - targetAngle) <= tolerance + AngleSlack) {
    Win();
    return;
  }
  // "Not yet": a short shake; with less motion a shake by nothing, so that the random draws after it
  // stay the same.
  engine::Tweens::Wobble(Owner(), 0.2f, SaveManager::IsMotionReduced() ? 0.0f : 8.0f,
                         {.swingsPerSecond = 10, .stray = 90, .diesDown = true, .strayEachSwing = true});
}

void RotateToWin::Win() {
  engine::Log::Info("通关！");
  // Set before the tweens start, because from here on the pointer handlers return early and cannot
  // overwrite the rotation that the tween is driving.
  isWin = true;
  isDragging = false;
  StopWoodenSound();
  engine::Tweens::RotateTo(Owner(), {0, 0, 0}, 0.25f)->WithEase(engine::Ease::OutBack);
  engine::Tweens::ScaleTo(Owner(), engine::Vec3(1.1f), 0.15f)->Repeat(2, engine::RepeatMode::BackAndForth);
  engine::Log::Info("通关end！");
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

void RotateToWin::PlayWoodenSound() { LoopSound::Play(woodenAudioSource.Get(), woodenSound); }

void RotateToWin::StopWoodenSound() { LoopSound::Stop(woodenAudioSource.Get()); }

}  // namespace game
