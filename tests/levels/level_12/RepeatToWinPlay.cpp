// How the player bot wins level 12 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 12: watch which lamps light up, in order, then tap them back; round after round.
bool PlayRepeatPuzzle(PlayerBot& bot) {
  auto litLamp = [](const SceneView& v) {
    for (int n = 1; n <= 4; ++n)
      if (v.Shown("Canvas/Lamps/Lamp_" + std::to_string(n) + "/Glow")) return n;
    return 0;
  };
  for (int round = 0; round < 6; ++round) {
    if (bot.Look().Shown("LevelUI/UI_FrameAni")) return true;
    // The glow of the last tap fades first; then the show: each lamp as it lights, until none
    // has lit for a second.
    bot.WaitUntil([&](const SceneView& v) { return litLamp(v) == 0; }, 60);
    std::vector<int> shown;
    int last = 0, quiet = 0, nudges = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
      bot.Idle();
      int lit = litLamp(bot.Look());
      if (lit && lit != last) shown.push_back(lit), quiet = 0;
      last = lit;
      if (!lit && ++quiet > 60 && !shown.empty()) break;
      if (lit) quiet = 0;
      // No show for two seconds: the round was shown before (and maybe half entered). A player
      // taps a lamp; a wrong one shows the round again.
      if (shown.empty() && quiet > 120 && nudges < 8) {
        SceneView v = bot.Look();
        if (const SeenObject* lamp = v.Find("Canvas/Lamps/Lamp_1"); lamp && lamp->hasRect) {
          bot.Tap(lamp->CentreX(), lamp->CentreY());
          ++nudges;
          quiet = 0;
          bot.WaitUntil([&](const SceneView& w) { return litLamp(w) == 0; }, 60);
        }
      }
    }
    if (shown.empty()) return bot.Fail("level 12: no lamp lit up to repeat");
    for (int n : shown) {
      SceneView v = bot.Look();
      const SeenObject* lamp = v.Find("Canvas/Lamps/Lamp_" + std::to_string(n));
      if (!lamp || !lamp->hasRect) return bot.Fail("level 12: lamp " + std::to_string(n) + " is not on screen");
      bot.Tap(lamp->CentreX(), lamp->CentreY());
      bot.Idle(4);
    }
    if (bot.WaitForWinAnimation(20)) return true;
  }
  return bot.Fail("level 12: six rounds repeated and no win");
}

void NoRoundRepeatedYet(const SceneView& view) {
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(view.Shown("Canvas/Rounds/Round_" + std::to_string(n) + "/Done")) << n;
}

void EveryRoundRepeated(const SceneView& view) {
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(view.Shown("Canvas/Rounds/Round_" + std::to_string(n) + "/Done")) << n;
}

}  // namespace

LevelPlay RepeatToWinPlay() { return {PlayRepeatPuzzle, Pointer::Touch, NoRoundRepeatedYet, EveryRoundRepeated}; }

}  // namespace e2e
