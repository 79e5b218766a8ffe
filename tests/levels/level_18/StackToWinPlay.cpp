// How the player bot wins level 18 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 18: build a tower on the widest block where it lies, the others on it from the widest
// down, each lifted clear of the rest and let go just above the tower's top, until it rests at
// the line.
bool PlayStackPuzzle(PlayerBot& bot) {
  SceneView view = bot.Look();
  std::vector<const SeenObject*> sorted = view.RootsNamed("Block_");
  if (sorted.size() < 2 || !view.Find("Goal")) return false;
  std::sort(sorted.begin(), sorted.end(), [](const SeenObject* a, const SeenObject* b) { return a->width > b->width; });
  const float x = sorted[0]->CentreX();
  float top = sorted[0]->y + sorted[0]->height;
  std::vector<std::string> rest;
  for (size_t i = 1; i < sorted.size(); ++i) rest.push_back(sorted[i]->name);
  for (const std::string& name : rest) {
    SceneView v = bot.Look();
    const SeenObject* b = v.Find(name);
    if (!b || !b->hasRect) return false;
    float h = std::min(b->width, b->height), high = top + h * 1.5f;
    // A block in the hand shoves what it meets: up first, across above the tower, then down.
    bot.Stroke({{b->CentreX(), b->CentreY()}, {b->CentreX(), high}, {x, high}, {x, top + h / 2 + 3}}, 12);
    bot.Wait(0.8);
    SceneView after = bot.Look();
    const SeenObject* landed = after.Find(name);
    if (landed) top = std::max(top, landed->y + landed->height);
  }
  return bot.WaitForWinAnimation(150);
}

/// The highest top of the blocks against the line's middle: below it (negative) or at it.
float TowerAgainstTheLine(const SceneView& view) {
  const SeenObject* goal = view.Find("Goal");
  float top = -1e9f;
  for (const SeenObject* b : view.RootsNamed("Block_")) top = std::max(top, b->y + b->height);
  return goal ? top - goal->CentreY() : -1e9f;
}

void BlocksLieUnderTheLine(const SceneView& view) { EXPECT_LT(TowerAgainstTheLine(view), 0); }

void TowerReachesTheLine(const SceneView& view) { EXPECT_GE(TowerAgainstTheLine(view), 0); }

}  // namespace

LevelPlay StackToWinPlay() { return {PlayStackPuzzle, Pointer::Touch, BlocksLieUnderTheLine, TowerReachesTheLine}; }

}  // namespace e2e
