// How the player bot wins level 8 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 8: drag each item onto the place of the same number.
bool PlayRecoverPuzzle(PlayerBot& bot) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SceneView view = bot.Look();
    const SeenObject* items = view.Find("Canvas/Items");
    if (!items) return false;
    bool moved = false;
    // The highest number first: where two items overlap, that one lies on top.
    for (auto it = items->children.rbegin(); it != items->children.rend(); ++it) {
      const SeenObject& item = *it;
      const std::string number = item.name.substr(item.name.find('_') + 1);
      SceneView now = bot.Look();
      const SeenObject* place = now.Find("Canvas/Places/Place_" + number);
      const SeenObject* current = now.Find("Canvas/Items/" + item.name);
      if (!place || !current || !current->hasRect) continue;
      // Home already: on its place and square to it (an item let go loose lies tilted, also
      // where another item held its place when it was let go).
      const bool square = std::fabs(FoldDegrees(current->angle)) < 0.5f;
      if (square && std::fabs(current->CentreX() - place->CentreX()) < 1 &&
          std::fabs(current->CentreY() - place->CentreY()) < 1)
        continue;
      bot.Stroke({{current->CentreX(), current->CentreY()}, {place->CentreX(), place->CentreY()}}, 24);
      moved = true;
    }
    if (!moved) break;
  }
  return bot.WaitForWinAnimation(10);
}

void EveryItemOnItsPlace(const SceneView& view) {
  const SeenObject* items = view.Find("Canvas/Items");
  ASSERT_TRUE(items);
  ASSERT_FALSE(items->children.empty());
  for (const SeenObject& item : items->children) {
    const SeenObject* place = view.Find("Canvas/Places/Place_" + item.name.substr(item.name.find('_') + 1));
    ASSERT_TRUE(place) << item.name;
    EXPECT_NEAR(item.CentreX(), place->CentreX(), 0.01f) << item.name;
    EXPECT_NEAR(item.CentreY(), place->CentreY(), 0.01f) << item.name;
  }
}

}  // namespace

LevelPlay RecoverToWinPlay() { return {PlayRecoverPuzzle, Pointer::Mouse, nullptr, EveryItemOnItsPlace}; }

}  // namespace e2e
