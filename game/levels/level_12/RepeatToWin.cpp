/*
 * Shows a growing sequence of lamps and checks that the player taps it back. OnFirstFrame draws
 * one sequence for the whole game, and each round uses a longer beginning of it. StartShow resets
 * the clock and the player's progress, OnFrame plays the round from that clock and then clears
 * showing, and TapLamp compares each tap with the sequence. A wrong tap or a finished round leads
 * back to StartShow, until the last round calls Win.
 */
#include "game/levels/level_12/RepeatToWin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIButton.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/ui/RefusedTap.h"

namespace game {
using engine::SceneObject;

void RepeatToWin::Describe(engine::TypeInfo& type) {
  type.Field("lamps", &RepeatToWin::lamps)
      .Field("notes", &RepeatToWin::notes)
      .Field("wrong", &RepeatToWin::wrong)
      .Field("notYet", &RepeatToWin::notYet)
      .Field("roundMarks", &RepeatToWin::roundMarks);
}

void RepeatToWin::OnFirstFrame() {
  // With a single lamp the drawing loop below would never end, as it refuses to repeat the last
  // lamp. The sequence is as long as the last round: 3 + 2 = 5 lamps.
  if (lamps.size() < 2) {
    engine::Log::Error("RepeatToWin needs at least two lamps; the level cannot be played.");
    return;
  }
  // No lamp twice in a row: two flashes of one lamp read as one.
  const int length = RoundLength(RoundCount - 1);
  sequence.clear();
  while (static_cast<int>(sequence.size()) < length) {
    int next = engine::Random::Int(0, static_cast<int>(lamps.size()));
    if (sequence.empty() || next != sequence.back()) sequence.push_back(next);
  }
  glowLeft.assign(lamps.size(), 0);
  for (size_t i = 0; i < lamps.size(); ++i) Light(static_cast<int>(i), false);
  BindLamps();
  ShowRounds();
  StartShow(LeadIn);
}

void RepeatToWin::BindLamps() {
  engine::Ref<RepeatToWin> self(this);
  for (size_t i = 0; i < lamps.size(); ++i) {
    auto* button = lamps[i] ? lamps[i]->Get<engine::UIButton>() : nullptr;
    if (!button) continue;
    const int index = static_cast<int>(i);
    button->onTap.Add([self, index] {
      if (self && !LevelUIManager::IsPointerOverLevelUI()) self->TapLamp(index);
    });
  }
}

void RepeatToWin::StartShow(float leadIn) {
  showing = true;
  showClock = 0;
  showLeadIn = leadIn;
  shownLamp = -1;
  // A replayed round is tapped from its first lamp again, however far the player had come.
  entered = 0;
}

void RepeatToWin::OnFrame() {
  const float dt = engine::Time::FrameTime();
  // Runs before the check of showing, so a tapped lamp also goes dark during the next lead-in or
  // after the win.
  for (size_t i = 0; i < glowLeft.size(); ++i) {
    if (glowLeft[i] <= 0) continue;
    glowLeft[i] -= dt;
    // A lamp the show is lighting at this moment stays lit when its tap glow runs out.
    if (glowLeft[i] <= 0 && static_cast<int>(i) != shownLamp) Light(static_cast<int>(i), false);
  }
  if (!showing || isWin) return;
  showClock += dt;
  // Lamp k of the round is lit from LeadIn + k * (LitTime + GapTime) for LitTime.
  const float step = LitTime + GapTime;
  const float into = showClock - showLeadIn;
  // The lead-in needs its own case, since the cast rounds towards zero and would make -0.3 lamp 0.
  // With a step of 0.65, 1.5 seconds in gives k = 2 and 0.2 into it, so the third lamp is lit; 1.2
  // gives k = 1 and 0.55, past LitTime, so all are dark.
  const int k = into < 0 ? -1 : static_cast<int>(into / step);
  const bool lit = k >= 0 && into - static_cast<float>(k) * step < LitTime;
  const int want = lit && k < RoundLength(round) ? sequence[k] : -1;
  // Acts on changes alone, so a note sounds once per flash and not on each frame of it.
  if (want != shownLamp) {
    if (shownLamp >= 0) Light(shownLamp, false);
    shownLamp = want;
    if (want >= 0) {
      Light(want, true);
      PlayNote(want);
    }
  }
  // The round is the player's as soon as its last lamp goes dark.
  if (into >= static_cast<float>(RoundLength(round) - 1) * step + LitTime) showing = false;
}

void RepeatToWin::TapLamp(int index) {
  // The sequence is empty until OnFirstFrame has drawn it, and stays so when there are too few
  // lamps.
  if (isWin || sequence.empty() || index < 0 || index >= static_cast<int>(lamps.size())) return;
  if (showing) {
    // The tune is still playing: the lamp dims for a moment, and the show goes on.
    RefusedTap::Answer(lamps[index].Get(), engine::MotionKind::Dim, notYet);
    return;
  }
  Light(index, true);
  glowLeft[index] = TapGlow;
  if (index != sequence[entered]) {
    CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, wrong);
    // The round and sequence stay the same. The added TapGlow lets the tapped lamp go dark before
    // the usual quiet begins: 0.25 + 0.8 = 1.05 seconds.
    StartShow(LeadIn + TapGlow);
    return;
  }
  PlayNote(index);
  if (++entered < RoundLength(round)) return;
  ++round;
  ShowRounds();
  // Must return before StartShow: a fourth round would need six lamps, and the sequence holds
  // five.
  if (round == RoundCount) {
    Win();
    return;
  }
  StartShow(LeadIn + TapGlow);
}

// A missing lamp or glow is passed over, but the index must be in range.
void RepeatToWin::Light(int index, bool on) {
  SceneObject* lamp = lamps[index].Get();
  if (SceneObject* glow = lamp ? lamp->FindChild("Glow") : nullptr) glow->SetShown(on);
}

void RepeatToWin::PlayNote(int index) {
  // A lamp without a note of its own lights silently.
  if (index < static_cast<int>(notes.size()))
    CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, notes[index]);
}

void RepeatToWin::ShowRounds() {
  for (size_t i = 0; i < roundMarks.size(); ++i) {
    SceneObject* done = roundMarks[i] ? roundMarks[i]->FindChild("Done") : nullptr;
    if (done) done->SetShown(static_cast<int>(i) < round);
  }
}

void RepeatToWin::Win() {
  if (isWin) return;
  isWin = true;
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

}  // namespace game
