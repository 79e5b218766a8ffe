// How the player bot wins level 3 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 3: wipe a finger over every sticker until none is left.
bool PlayRemovePuzzle(PlayerBot& bot) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    SceneView view = bot.Look();
    const SeenObject* stickers = view.Find("Canvas/Stickers");
    if (!stickers) return false;
    std::vector<std::pair<float, float>> stroke;
    for (const SeenObject& s : stickers->children)
      if (s.shown && s.Enabled("UIImage") && s.hasRect) stroke.emplace_back(s.CentreX(), s.CentreY());
    if (stroke.empty()) break;
    // Top to bottom, one slide of the finger.
    std::sort(stroke.begin(), stroke.end(), [](auto& a, auto& b) { return a.second > b.second; });
    bot.Stroke(stroke, 20);
  }
  return bot.WaitForWinAnimation(10);
}

void NoStickerLeft(const SceneView& view) {
  const SeenObject* stickers = view.Find("Canvas/Stickers");
  ASSERT_TRUE(stickers);
  ASSERT_FALSE(stickers->children.empty());
  for (const SeenObject& s : stickers->children) EXPECT_FALSE(s.Enabled("UIImage")) << s.name;
}

}  // namespace

LevelPlay RemoveToWinPlay() { return {PlayRemovePuzzle, Pointer::Mouse, nullptr, NoStickerLeft}; }

}  // namespace e2e
