#include "game/levels/level_7/LongPressToWin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/LoopSound.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::PointerEventType;

namespace {
// Lands exactly on the target when within one step; the slack absorbs float sums of frame
// times, so five seconds of frames fill the bar in the frame they add up to 5.0 s.
float StepTowards(float value, float target, float step) {
  if (std::abs(target - value) <= step + 1e-5f) return target;
  return value + (target > value ? step : -step);
}
}  // namespace

void LongPressToWin::Describe(engine::TypeInfo& type) {
  type.Field("slider", &LongPressToWin::slider)
      .Field("button", &LongPressToWin::button)
      .Field("popSound", &LongPressToWin::popSound);
}

void LongPressToWin::OnCreate() {
  pressAudioSource = LoopSound::AddSource(Owner(), popSound);
  BindButtonEvents();
}

void LongPressToWin::BindButtonEvents() {
  if (!button) return;
  auto* relay = button->Owner()->Get<engine::PointerEventRelay>();
  if (!relay) relay = button->Owner()->Add<engine::PointerEventRelay>();
  // Drops whatever the relay held before, so each event calls its handler once even if the binding
  // is done again.
  relay->entries.clear();
  AddTrigger(*relay, PointerEventType::Down, &LongPressToWin::OnPointerDown);
  AddTrigger(*relay, PointerEventType::Up, &LongPressToWin::OnPointerUp);
  // Sliding off the button ends the hold just as lifting the pointer does.
  AddTrigger(*relay, PointerEventType::Exit, &LongPressToWin::OnPointerUp);
}

void LongPressToWin::AddTrigger(engine::PointerEventRelay& trigger, PointerEventType eventType,
                                void (LongPressToWin::*action)(engine::PointerEvent&)) {
  engine::PointerEventRelay::Entry entry;
  entry.eventType = eventType;
  // The callback is stored in the button's relay, which may outlive this component, so it holds a
  // Ref and tests it before calling.
  engine::Ref<LongPressToWin> self(this);
  entry.callback.Add([self, action](engine::PointerEvent& e) {
    if (self) (self.Get()->*action)(e);
  });
  trigger.entries.push_back(std::move(entry));
}

void LongPressToWin::OnFirstFrame() {
  if (!slider) return;
  // OnFrame's step is a share of a bar one unit long, so FillDuration holds only for the range 0
  // to 1.
  slider->minimum = 0;
  slider->maximum = 1;
  slider->SetValue(0);
}

void LongPressToWin::OnFrame() {
  if (assist.EndedByTap()) EndAssistedHold();
  if (isWin || !slider) return;
  float step = engine::Time::FrameTime() / FillDuration;
  if (isPressing) {
    slider->SetValue(StepTowards(slider->Value(), slider->maximum, step));
    if (slider->Value() >= slider->maximum) Win();
  } else {
    slider->SetValue(StepTowards(slider->Value(), slider->minimum, step));
  }
}

void LongPressToWin::OnPointerDown(engine::PointerEvent&) {
  if (isWin) return;
  // Under the assist a tap on the button while it is held is the tap that lets it go.
  if (assist.Latched()) {
    assist.Unlatch();
    EndAssistedHold();
    return;
  }
  isPressing = true;
  PlayPressSound();
  if (HoldAssist::Enabled()) assist.Latch();
}

void LongPressToWin::OnPointerUp(engine::PointerEvent&) {
  if (assist.Latched()) return;  // the finger may leave: the hold lasts until the next tap
  isPressing = false;
  StopPressSound();
}

void LongPressToWin::EndAssistedHold() {
  isPressing = false;
  StopPressSound();
}

void LongPressToWin::Win() {
  assist.Unlatch();
  isPressing = false;
  isWin = true;
  StopPressSound();
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

void LongPressToWin::PlayPressSound() { LoopSound::Play(pressAudioSource.Get(), popSound); }

void LongPressToWin::StopPressSound() { LoopSound::Stop(pressAudioSource.Get()); }

}  // namespace game
