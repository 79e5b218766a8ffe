/*
 * Runs a lights puzzle on a flat, row-by-row list of on/off states. The first frame lights
 * everything, replays the preset presses and hooks each button to Press. A press flips the states,
 * then redraws the pictures from them. Once no state is dark the delayed win starts, and later
 * presses are ignored.
 */
#include "game/levels/level_14/ToggleToWin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {

void ToggleToWin::Describe(engine::TypeInfo& type) {
  type.Field("lanterns", &ToggleToWin::lanterns)
      .Field("side", &ToggleToWin::side)
      .Field("startPresses", &ToggleToWin::startPresses)
      .Field("litSprite", &ToggleToWin::litSprite)
      .Field("darkSprite", &ToggleToWin::darkSprite)
      .Field("toggle", &ToggleToWin::toggle)
      .Field("done", &ToggleToWin::done);
}

void ToggleToWin::OnFirstFrame() {
  if (side < 2 || static_cast<int>(lanterns.size()) != side * side) {
    engine::Log::Error("ToggleToWin needs side * side lanterns; the level cannot be played.");
    return;
  }
  lit.assign(lanterns.size(), true);
  // Starting from all lit keeps the puzzle solvable: each press undoes itself and order does not
  // matter, so pressing the same lanterns again lights everything. An index listed twice cancels
  // out.
  for (int32_t p : startPresses)
    if (p >= 0 && p < static_cast<int32_t>(lit.size())) Flip(p);
  if (AllLit()) engine::Log::Warning("ToggleToWin starts with every lantern lit.");
  engine::Ref<ToggleToWin> self(this);
  for (size_t i = 0; i < lanterns.size(); ++i) {
    Show(static_cast<int>(i));
    auto* button = lanterns[i] ? lanterns[i]->Get<engine::UIButton>() : nullptr;
    if (!button) continue;
    const int index = static_cast<int>(i);
    button->onTap.Add([self, index] {
      if (self && !LevelUIManager::IsPointerOverLevelUI()) self->Press(index);
    });
  }
}

bool ToggleToWin::AllLit() const {
  for (bool on : lit)
    if (!on) return false;
  // An empty list, as after a refused setup, has nothing dark in it but must not count as solved.
  return !lit.empty();
}

void ToggleToWin::Flip(int index) {
  const int row = index / side, col = index % side;
  const int around[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (auto& d : around) {
    int r = row + d[0], c = col + d[1];
    // Row and column are checked apart because a flat index would wrap: with side 5, lantern 4 has
    // no right neighbour, though 5 is a valid index in the next row. That corner flips only 4, 9
    // and 3.
    if (r < 0 || r >= side || c < 0 || c >= side) continue;
    lit[r * side + c] = !lit[r * side + c];
  }
}

void ToggleToWin::Show(int index) {
  auto* image = lanterns[index] ? lanterns[index]->Get<engine::UIImage>() : nullptr;
  if (image) image->sprite = lit[index] ? litSprite : darkSprite;
}

void ToggleToWin::Press(int index) {
  if (win.Started() || index < 0 || index >= static_cast<int>(lit.size())) return;
  Flip(index);
  for (size_t i = 0; i < lit.size(); ++i) Show(static_cast<int>(i));
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, toggle);
  if (!AllLit()) return;
  win.Start(*this, WinDelay);
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, done);
}

}  // namespace game
