// How the player bot wins level 4 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 4: drag the sponge over each stain in turn.
bool PlayCleanPuzzle(PlayerBot& bot) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SceneView view = bot.Look();
    const SeenObject* cleaner = view.Find("Cleaner");
    if (!cleaner || !cleaner->hasRect) return false;
    std::vector<std::pair<float, float>> path{{cleaner->CentreX(), cleaner->CentreY()}};
    std::vector<const SeenObject*> stains = view.RootsNamed("Stain_");
    if (stains.empty()) break;
    // Nearest stain next, starting from the sponge.
    std::vector<bool> used(stains.size(), false);
    for (size_t n = 0; n < stains.size(); ++n) {
      size_t best = 0;
      float bestDistance = 1e30f;
      for (size_t i = 0; i < stains.size(); ++i) {
        float d = std::hypot(stains[i]->CentreX() - path.back().first, stains[i]->CentreY() - path.back().second);
        if (!used[i] && d < bestDistance) best = i, bestDistance = d;
      }
      used[best] = true;
      path.emplace_back(stains[best]->CentreX(), stains[best]->CentreY());
    }
    bot.Stroke(path, 20);
  }
  return bot.WaitForWinAnimation(10);
}

void NoStainLeft(const SceneView& view) {
  for (const SeenObject* stain : view.RootsNamed("Stain_")) ADD_FAILURE() << stain->name << " is still on the plate";
}

}  // namespace

LevelPlay CleanToWinPlay() { return {PlayCleanPuzzle, Pointer::Touch, nullptr, NoStainLeft}; }

}  // namespace e2e
