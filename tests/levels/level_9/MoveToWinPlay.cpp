// How the player bot wins level 9 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 9: carry the can into the marked zone above the bin and let go.
bool PlayThrowPuzzle(PlayerBot& bot) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SceneView view = bot.Look();
    const SeenObject* can = view.Find("PopCan");
    const SeenObject* scope = view.Find("Scope");
    if (!can || !scope || !can->hasRect || !scope->hasRect) break;
    bot.Stroke({{can->CentreX(), can->CentreY()}, {scope->CentreX(), scope->CentreY()}}, 24);
    if (bot.WaitForWinAnimation(150)) return true;
  }
  return bot.Look().Shown("LevelUI/UI_FrameAni");
}

void CanWentIntoTheBin(const SceneView& view) { EXPECT_EQ(view.Find("PopCan"), nullptr); }

}  // namespace

LevelPlay MoveToWinPlay() { return {PlayThrowPuzzle, Pointer::Mouse, nullptr, CanWentIntoTheBin}; }

}  // namespace e2e
