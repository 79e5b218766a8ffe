// How the player bot wins level 1 (its part of the bot), and what its puzzle test checks
// on screen.

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 1: the big button on the box; the win follows the tap after a second.
bool PlayTapPuzzle(PlayerBot& bot) {
  if (!bot.WaitUntil([](const SceneView& v) { return v.Shown("Canvas/Panel/Image1/Button"); }, 5)) return false;
  return bot.TapOn("Canvas/Panel/Image1/Button") && bot.WaitForWinAnimation(90);
}

}  // namespace

LevelPlay ClickToWinPlay() { return {PlayTapPuzzle, Pointer::Touch, nullptr, nullptr}; }

}  // namespace e2e
