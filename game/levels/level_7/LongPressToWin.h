#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "game/share/screens/HoldAssist.h"

namespace game {

/// Level 7: holding the button fills the slider over five seconds; letting go drains it. With
/// hold assist on, a tap on the button holds it until the next tap anywhere.
class LongPressToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);
  // Seconds for a full bar from empty, and equally for a full bar to drain.
  static constexpr float FillDuration = 5.0f;

  engine::Ref<engine::UISlider> slider;
  engine::Ref<engine::UIButton> button;
  std::shared_ptr<engine::SoundClip> popSound;

  bool IsWon() const { return isWin; }
  bool IsPressing() const { return isPressing; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnHidden() override { StopPressSound(); }

 private:
  void BindButtonEvents();
  void AddTrigger(engine::PointerEventRelay& trigger, engine::PointerEventType eventType,
                  void (LongPressToWin::*action)(engine::PointerEvent&));
  void OnPointerDown(engine::PointerEvent& eventData);
  void OnPointerUp(engine::PointerEvent& eventData);
  void Win();
  void PlayPressSound();
  void StopPressSound();
  void EndAssistedHold();

  HoldAssist assist;
  bool isPressing = false;
  bool isWin = false;
  engine::Ref<engine::SoundSource> pressAudioSource;
};

}  // namespace game
