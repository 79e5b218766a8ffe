// How the player bot wins level 19 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <string>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

std::string Display(const SceneView& view) {
  const SeenObject* digits = view.Find("Canvas/Display/Digits");
  return digits && digits->hasText ? digits->text : "?";
}

// Level 19: count the ducks on the pond and enter the count.
bool PlayCountPuzzle(PlayerBot& bot) {
  SceneView view = bot.Look();
  const SeenObject* pond = view.Find("Canvas/Pond");
  if (!pond) return false;
  int ducks = 0;
  for (const SeenObject& o : pond->children)
    if (o.name.rfind("Duck_", 0) == 0 && o.shown) ++ducks;
  if (ducks <= 0) return false;
  // Whatever stands on the display goes first; after a wrong answer the keys rest a moment.
  for (int tries = 0; tries < 3 && Display(bot.Look()) != "-"; ++tries) {
    if (!bot.TapOn("Canvas/Keypad/Key_Clear")) return false;
    bot.Wait(0.5);
  }
  for (char digit : std::to_string(ducks))
    if (!bot.TapOn("Canvas/Keypad/Key_" + std::string(1, digit))) return false;
  return bot.TapOn("Canvas/Keypad/Key_Enter") && bot.WaitForWinAnimation(10);
}

void DisplayIsEmpty(const SceneView& view) { EXPECT_EQ(Display(view), "-"); }

void DisplayShowsTheDucks(const SceneView& view) {
  const SeenObject* pond = view.Find("Canvas/Pond");
  ASSERT_TRUE(pond);
  EXPECT_EQ(Display(view), std::to_string(pond->children.size()));
}

}  // namespace

LevelPlay CountToWinPlay() { return {PlayCountPuzzle, Pointer::Mouse, DisplayIsEmpty, DisplayShowsTheDucks}; }

}  // namespace e2e
