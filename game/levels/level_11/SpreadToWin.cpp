/*
 * Zooms a picture until a detail in it is big enough to tap. Pinch, wheel and the two buttons all
 * end in Zoom, which clamps the shared scale, applies it to the picture and gives feedback when
 * the count of growth steps changes. TapDetail accepts a tap once the scale reaches revealScale
 * and starts the delayed win; from then on IsFound stops further zooming and tapping.
 */
#include "game/levels/level_11/SpreadToWin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::Input;
using engine::TouchState;

void SpreadToWin::Describe(engine::TypeInfo& type) {
  type.Field("picture", &SpreadToWin::picture)
      .Field("detail", &SpreadToWin::detail)
      .Field("startScale", &SpreadToWin::startScale)
      .Field("maxScale", &SpreadToWin::maxScale)
      .Field("revealScale", &SpreadToWin::revealScale)
      .Field("found", &SpreadToWin::found)
      .Field("zoomIn", &SpreadToWin::zoomIn)
      .Field("zoomOut", &SpreadToWin::zoomOut)
      .Field("grow", &SpreadToWin::grow);
}

void SpreadToWin::OnFirstFrame() {
  if (!picture || !detail) {
    engine::Log::Error("SpreadToWin needs its picture and its detail; the level cannot be played.");
    return;
  }
  scale = startScale;
  step = 0;
  Apply();
  engine::Ref<SpreadToWin> self(this);
  for (auto [button, in] : {std::pair{zoomIn.Get(), true}, std::pair{zoomOut.Get(), false}})
    if (button)
      button->onTap.Add([self, in = in] {
        if (self) self->ZoomStep(in);
      });
  if (engine::SceneObject* shine = detail->FindChild("Shine")) shine->SetShown(false);
  if (auto* button = detail->Get<engine::UIButton>()) {
    button->onTap.Add([self] {
      if (self && !LevelUIManager::IsPointerOverLevelUI()) self->TapDetail();
    });
  }
}

bool SpreadToWin::Zoom(float factor) {
  // Written as !(factor > 0) so that NaN is refused as well as zero and negative factors.
  if (!picture || !(factor > 0) || IsFound()) return false;
  const float before = scale;
  scale = std::clamp(scale * factor, startScale, maxScale);
  Apply();
  // A spread or the wheel is answered at each step it passes, not at every frame of it.
  if (int now = StepOf(scale); now != step) {
    step = now;
    Feedback();
  }
  return scale != before;
}

void SpreadToWin::ZoomStep(bool in) {
  const int before = step;
  // Near a limit the size can change without a new step, and the tap is then answered here. With
  // the default scales, taps give 0.375, 0.5625, 0.84375 and then 1.0, clamped from about 1.27;
  // the last two are both step 3. The third is still just short of revealScale, 0.85.
  if (Zoom(in ? ButtonStep : 1 / ButtonStep) && step == before) Feedback();
}

int SpreadToWin::StepOf(float value) const {
  if (!(startScale > 0) || !(value > 0)) return 0;
  // Counts whole powers of ButtonStep. The small addition keeps rounding from dropping a step: a
  // ratio of 1.5 could come out just under 1 and be floored to 0.
  return static_cast<int>(std::floor(std::log(value / startScale) / std::log(ButtonStep) + 1e-3f));
}

void SpreadToWin::Feedback() { CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, grow); }

void SpreadToWin::Apply() { picture->GetTransform().SetLocalScale({scale, scale, 1}); }

void SpreadToWin::TapDetail() {
  if (IsFound() || !IsRevealed()) return;
  // Starting the delay is also what makes IsFound true, so a second tap cannot start it again.
  win.Start(*this, WinDelay);
  if (engine::SceneObject* shine = detail ? detail->FindChild("Shine") : nullptr) shine->SetShown(true);
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, found);
}

void SpreadToWin::ReadPinch() {
  const auto& touches = Input::Touches();
  auto live = [](const engine::Touch& t) { return t.state != TouchState::Up && t.state != TouchState::Cancelled; };
  if (touches.size() < 2 || !live(touches[0]) || !live(touches[1])) {
    // Zero means no pinch, so the next frame with two live fingers records a new distance instead
    // of zooming from an old one.
    pinchDistance = 0;
    return;
  }
  const float distance = glm::length(touches[0].position - touches[1].position);
  if (pinchDistance == 0) {
    // A pinch that starts over the level bar or a panel is not the picture's.
    engine::Vec2 middle = (touches[0].position + touches[1].position) * 0.5f;
    if (!LevelUIManager::IsPointerOverLevelUI(middle) && distance > 1) pinchDistance = distance;
    return;
  }
  // The factor is the change since the last frame: fingers going from 200 to 250 apart give 1.25.
  if (distance > 1) Zoom(distance / pinchDistance);
  // Kept at 1 or more, because 0 would read as no pinch and a tiny distance would make the next
  // factor huge.
  pinchDistance = std::max(distance, 1.0f);
}

void SpreadToWin::ReadWheel() {
  const float notches = Input::WheelTurn();
  if (notches == 0 || !Input::Touches().empty() || LevelUIManager::IsPointerOverLevelUI(Input::MousePosition())) return;
  // Two notches up give 1.25 * 1.25 = 1.5625 and one down gives 0.8, so equal turns up and down
  // cancel out away from the limits.
  Zoom(std::pow(WheelStep, notches));
}

void SpreadToWin::OnFrame() {
  if (!picture || IsFound()) return;
  ReadPinch();
  ReadWheel();
}

}  // namespace game
