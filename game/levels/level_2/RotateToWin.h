#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace game {

/// Level 2: turn the board by dragging around its centre; released within the tolerance of
/// the target angle, it swings upright and the level is won.
class RotateToWin : public engine::Component, public engine::PointerHandler {
 public:
  static void Describe(engine::TypeInfo& type);

  float targetAngle = 0;
  float tolerance = 5;
  std::shared_ptr<engine::SoundClip> woodenSound;
  /// Played once as the board is taken (with a light vibration), before the creak.
  std::shared_ptr<engine::SoundClip> grabSound;

  bool IsWon() const { return isWin; }
  bool IsDragging() const { return isDragging; }

  unsigned PointerEventsTaken() const override;
  void OnPointerEvent(engine::PointerEventType type, engine::PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnHidden() override { StopWoodenSound(); }

 private:
  float GetPointerAngle(const engine::PointerEvent& eventData) const;
  void Grab(const engine::PointerEvent& eventData);
  void Turn(const engine::PointerEvent& eventData);
  void LetGo(const engine::PointerEvent& eventData);
  void Win();
  void PlayWoodenSound();
  void StopWoodenSound();

  bool isWin = false;
  float angleOffset = 0;
  engine::Ref<engine::SoundSource> woodenAudioSource;
  bool isDragging = false;
};

}  // namespace game
