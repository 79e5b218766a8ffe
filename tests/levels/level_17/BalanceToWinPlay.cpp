// How the player bot wins level 17 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 17: the melon's weight is unknown. Try the weights on the right pan, lightest sets
// first, watching the beam, until it hangs level.
bool PlayBalancePuzzle(PlayerBot& bot) {
  const std::string scale = "Canvas/Scale/";
  SceneView view = bot.Look();
  const SeenObject* root = view.Find("Canvas/Scale");
  if (!root) return false;
  struct Weight {
    std::string path;
    int mass;
  };
  std::vector<Weight> weights;
  for (const SeenObject& o : root->children) {
    const SeenObject* label = o.Child("Mass");
    if (o.name.rfind("Weight_", 0) == 0 && label && label->hasText)
      weights.push_back({scale + o.name, std::atoi(label->text.c_str())});
  }
  const int n = static_cast<int>(weights.size());
  std::vector<int> sets;
  for (int set = 1; set < (1 << n); ++set) sets.push_back(set);
  auto total = [&](int set) {
    int sum = 0;
    for (int i = 0; i < n; ++i)
      if (set & (1 << i)) sum += weights[i].mass;
    return sum;
  };
  std::stable_sort(sets.begin(), sets.end(), [&](int a, int b) { return total(a) < total(b); });
  auto centre = [&](const std::string& path, float& x, float& y) {
    SceneView v = bot.Look();
    const SeenObject* o = v.Find(path);
    if (!o || !o->hasRect) return false;
    x = o->CentreX();
    y = o->CentreY();
    return true;
  };
  for (int set : sets) {
    float px, py, wx, wy;
    for (int i = 0; i < n; ++i)
      if ((set & (1 << i)) && centre(weights[i].path, wx, wy) && centre(scale + "PanRight", px, py))
        bot.Stroke({{wx, wy}, {px, py + 20}}, 24);
    // Let the beam swing and come to rest level, or take the weights back off.
    if (bot.WaitForWinAnimation(200)) return true;
    for (int i = 0; i < n; ++i)
      if ((set & (1 << i)) && centre(weights[i].path, wx, wy))
        bot.Stroke({{wx, wy}, {root->CentreX(), wy}}, 24);  // let go between the pans: back to the shelf
  }
  return false;
}

float BeamTilt(const SceneView& view) {
  const SeenObject* beam = view.Find("Canvas/Scale/Beam");
  return beam ? FoldDegrees(beam->angle) : 999;
}

void BeamLeansToTheMelon(const SceneView& view) { EXPECT_GT(BeamTilt(view), 10); }

void BeamHangsLevel(const SceneView& view) { EXPECT_NEAR(BeamTilt(view), 0, 0.5f); }

}  // namespace

LevelPlay BalanceToWinPlay() { return {PlayBalancePuzzle, Pointer::Mouse, BeamLeansToTheMelon, BeamHangsLevel}; }

}  // namespace e2e
