// How the player bot wins level 16 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 16: pull the rug off the trapdoor sideways, open the trapdoor, take what is inside.
bool PlayRugPuzzle(PlayerBot& bot) {
  SceneView view = bot.Look();
  const SeenObject* rug = view.Find("Canvas/Rug");
  const SeenObject* hatch = view.Find("Canvas/Hatch");
  if (!rug || !hatch || !rug->hasRect || !hatch->hasRect) return false;
  // Far enough that the rug's near edge clears the trapdoor's.
  float pull = hatch->x - (rug->x + rug->width) - 12;
  if (pull < 0) bot.Stroke({{rug->CentreX(), rug->CentreY()}, {rug->CentreX() + pull, rug->CentreY()}}, 24);
  for (int tries = 0; tries < 3 && !bot.Look().Shown("Canvas/HatchOpen"); ++tries) bot.TapOn("Canvas/Hatch");
  if (!bot.Look().Shown("Canvas/HatchOpen")) return false;
  return bot.TapOn("Canvas/HatchOpen/Gem") && bot.WaitForWinAnimation(10);
}

void RugCoversTheTrapdoor(const SceneView& view) {
  const SeenObject* rug = view.Find("Canvas/Rug");
  const SeenObject* hatch = view.Find("Canvas/Hatch");
  ASSERT_TRUE(rug && hatch);
  EXPECT_TRUE(rug->Contains(hatch->x, hatch->y) && rug->Contains(hatch->x + hatch->width, hatch->y + hatch->height));
  EXPECT_FALSE(view.Shown("Canvas/HatchOpen"));
}

void TrapdoorStandsOpen(const SceneView& view) { EXPECT_TRUE(view.Shown("Canvas/HatchOpen")); }

}  // namespace

LevelPlay RugToWinPlay() { return {PlayRugPuzzle, Pointer::Touch, RugCoversTheTrapdoor, TrapdoorStandsOpen}; }

}  // namespace e2e
