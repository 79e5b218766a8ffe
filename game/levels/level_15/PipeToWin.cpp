/*
 * Works out where water runs across a grid of turnable pipes and draws the result. Openings
 * derives four direction bits from a piece's kind and quarter turns; Flow floods the grid through
 * matching openings into `wet` and `reachesDrain`, and Show draws from `wet`. So the order is
 * turn, Flow, then Show. A turn counts for the water at once, while OnFrame lets the picture catch
 * up.
 */
#include "game/levels/level_15/PipeToWin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::SceneObject;

void PipeToWin::Describe(engine::TypeInfo& type) {
  type.Field("pieces", &PipeToWin::pieces)
      .Field("side", &PipeToWin::side)
      .Field("kinds", &PipeToWin::kinds)
      .Field("turns", &PipeToWin::turns)
      .Field("sourceRow", &PipeToWin::sourceRow)
      .Field("drainRow", &PipeToWin::drainRow)
      .Field("drySprites", &PipeToWin::drySprites)
      .Field("wetSprites", &PipeToWin::wetSprites)
      .Field("flower", &PipeToWin::flower)
      .Field("turn", &PipeToWin::turn)
      .Field("flow", &PipeToWin::flow);
}

int PipeToWin::Openings(int kind, int quarterTurns) {
  int open = kind == Straight ? North | South : kind == Corner ? North | East : kind == Tee ? North | East | South : 0;
  // Each pass rotates the four bits left, West wrapping round to North. A Corner is North | East =
  // 3; one turn gives 6, East | South, and two give 12, South | West. The double modulo handles
  // negative counts: -1 becomes 3.
  for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) open = ((open << 1) | (open >> 3)) & 15;  // N->E->S->W
  return open;
}

void PipeToWin::OnFirstFrame() {
  const size_t n = static_cast<size_t>(side) * static_cast<size_t>(std::max(side, 0));
  if (side < 2 || pieces.size() != n || kinds.size() != n || turns.size() != n || drySprites.size() < 3 ||
      wetSprites.size() < 3 || sourceRow < 0 || sourceRow >= side || drainRow < 0 || drainRow >= side) {
    engine::Log::Error(
        "PipeToWin needs side * side pieces, kinds and turns, three dry and three wet pictures "
        "and rows on the board; the level cannot be played.");
    // TurnPiece checks its index against this list, so emptying it makes every later turn do
    // nothing.
    kinds.clear();
    return;
  }
  wet.assign(n, false);
  shownAngle.assign(n, 0);
  if (SceneObject* bloom = flower ? flower->FindChild("Bloom") : nullptr) bloom->SetShown(false);
  engine::Ref<PipeToWin> self(this);
  for (size_t i = 0; i < n; ++i) {
    turns[i] = ((turns[i] % 4) + 4) % 4;
    auto* button = pieces[i] ? pieces[i]->Get<engine::UIButton>() : nullptr;
    if (!button) continue;
    const int index = static_cast<int>(i);
    button->onTap.Add([self, index] {
      if (self && !LevelUIManager::IsPointerOverLevelUI()) self->TurnPiece(index);
    });
  }
  // Show picks the wet or dry picture, so the water must have run before the first drawing.
  Flow();
  for (size_t i = 0; i < n; ++i) Show(static_cast<int>(i), false);
  if (reachesDrain) engine::Log::Warning("PipeToWin starts with the water at the flower.");
}

void PipeToWin::TurnPiece(int index) {
  if (win.Started() || index < 0 || index >= static_cast<int>(kinds.size()) || kinds[index] == Empty) return;
  turns[index] = (turns[index] + 1) % 4;
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, turn);
  std::vector<bool> before = wet;
  Flow();
  // The turned piece is redrawn even if its water did not change. It alone is left to ease round;
  // the others are set straight to their angle.
  for (size_t i = 0; i < wet.size(); ++i)
    if (wet[i] != before[i] || static_cast<int>(i) == index) Show(static_cast<int>(i), static_cast<int>(i) == index);
  if (!reachesDrain) return;
  win.Start(*this, WinDelay);
  if (SceneObject* bloom = flower ? flower->FindChild("Bloom") : nullptr) bloom->SetShown(true);
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, flow);
}

void PipeToWin::Flow() {
  std::fill(wet.begin(), wet.end(), false);
  reachesDrain = false;
  const int start = sourceRow * side;
  // Water comes in from the west, so a first piece closed on that side leaves the whole board dry.
  if (!(Openings(kinds[start], turns[start]) & West)) return;
  std::vector<int> todo{start};
  wet[start] = true;
  const int steps[4][3] = {{North, -1, 0}, {East, 0, 1}, {South, 1, 0}, {West, 0, -1}};
  while (!todo.empty()) {
    int at = todo.back();
    todo.pop_back();
    int open = Openings(kinds[at], turns[at]);
    int row = at / side, col = at % side;
    if (row == drainRow && col == side - 1 && (open & East)) reachesDrain = true;
    for (auto& s : steps) {
      if (!(open & s[0])) continue;
      int r = row + s[1], c = col + s[2];
      if (r < 0 || r >= side || c < 0 || c >= side) continue;
      int next = r * side + c;
      int facing = ((s[0] << 2) | (s[0] >> 2)) & 15;  // the opposite side
      // Water crosses only where both pieces open towards each other. Marking a piece wet as it is
      // queued keeps a loop of pipes from running for ever.
      if (wet[next] || !(Openings(kinds[next], turns[next]) & facing)) continue;
      wet[next] = true;
      todo.push_back(next);
    }
  }
}

void PipeToWin::Show(int index, bool animate) {
  SceneObject* piece = pieces[index].Get();
  if (!piece) return;
  const int kind = kinds[index];
  if (auto* image = piece->Get<engine::UIImage>(); image && kind != Empty)
    image->sprite = wet[index] ? wetSprites[kind - 1] : drySprites[kind - 1];
  // Clockwise on screen is a negative angle (y up); the picture eases there over TurnTime.
  const float target = -90.0f * static_cast<float>(turns[index]);
  if (!animate) {
    shownAngle[index] = target;
    piece->GetTransform().SetLocalRotation(engine::RotationZ(target));
  }
}

void PipeToWin::OnFrame() {
  const float dt = engine::Time::FrameTime();
  for (size_t i = 0; i < shownAngle.size(); ++i) {
    float target = -90.0f * static_cast<float>(turns[i]);
    // The remainder is the shortest way round, from -180 to 180. Going from three turns to none,
    // the angle shown is -270 and the target 0: the difference of 270 becomes -90, so the piece
    // carries on clockwise.
    float delta = std::remainder(target - shownAngle[i], 360.0f);
    if (delta == 0) continue;
    float step = 90.0f * dt / TurnTime;
    // Landing exactly on the target makes the next delta 0, which ends the easing. A frame of 0.02
    // s steps 12 degrees, so a quarter turn takes 8 frames.
    shownAngle[i] = std::fabs(delta) <= step ? target : shownAngle[i] + (delta > 0 ? step : -step);
    if (SceneObject* piece = pieces[i].Get()) piece->GetTransform().SetLocalRotation(engine::RotationZ(shownAngle[i]));
  }
}

}  // namespace game
