// How the player bot wins level 18 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bot/LevelPlay.h"
#include "engine/render/Screen.h"

namespace e2e {
namespace {

// Level 18: first every block that rests on another or leans is laid on the floor where it is
// free, the highest first; then a tower on the widest block lying flat on the floor, the others
// on it from the widest down, each lifted clear of the rest and let go just above the tower's
// top, until it rests at the line.
bool BuildStackOnce(PlayerBot& bot) {
  auto blocks = [&] {
    std::vector<SeenObject> out;
    SceneView v = bot.Look();
    for (const SeenObject* b : v.RootsNamed("Block_"))
      if (b->hasRect) out.push_back(*b);
    return out;
  };
  std::vector<SeenObject> all = blocks();
  if (all.size() < 2 || !bot.Look().Find("Goal")) return false;
  float floor = all[0].y, roof = 0;
  for (const SeenObject& b : all) floor = std::min(floor, b.y), roof = std::max(roof, b.y + b.height);
  auto onFloor = [&](const SeenObject& b) { return b.y <= floor + 4; };
  // A block in the hand shoves what it meets: up first, across above the rest, then down.
  auto carry = [&](const SeenObject& b, float x, float bottom) {
    const float high = roof + b.height + 10;
    bot.Stroke({{b.CentreX(), b.CentreY()}, {b.CentreX(), high}, {x, high}, {x, bottom + b.height / 2 + 3}}, 12);
    bot.Wait(0.8);
    for (const SeenObject& now : blocks()) roof = std::max(roof, now.y + now.height);
  };
  // Leaning on something: let go on the floor, it tips over onto a side.
  auto square = [](const SeenObject& b) { return std::fabs(std::remainder(b.angle, 90.0f)) < 5; };
  std::sort(all.begin(), all.end(), [](const SeenObject& a, const SeenObject& b) { return a.y > b.y; });
  const float width = static_cast<float>(engine::Screen::Width());
  for (const SeenObject& high : all) {
    const SeenObject* b = nullptr;
    std::vector<std::pair<float, float>> taken;  // stretches of floor under a block
    std::vector<SeenObject> now = blocks();
    for (const SeenObject& o : now) {
      if (o.name == high.name)
        b = &o;
      else if (onFloor(o))
        taken.emplace_back(o.x, o.x + o.width);
    }
    if (!b || (onFloor(*b) && square(*b))) continue;
    std::sort(taken.begin(), taken.end());
    const float need = b->width + 16;
    float from = 2;
    bool found = false;
    for (auto [x0, x1] : taken) {
      if (x0 - from >= need) {
        found = true;
        break;
      }
      from = std::max(from, x1);
    }
    if (found || width - 2 - from >= need) carry(*b, from + need / 2, floor);
  }
  // The base: the widest block lying flat on the floor (or, with none flat, the widest on it).
  all = blocks();
  std::sort(all.begin(), all.end(), [](const SeenObject& a, const SeenObject& b) { return a.width > b.width; });
  size_t base = all.size();
  for (size_t i = 0; i < all.size() && base == all.size(); ++i)
    if (onFloor(all[i]) && all[i].width > all[i].height) base = i;
  for (size_t i = 0; i < all.size() && base == all.size(); ++i)
    if (onFloor(all[i])) base = i;
  if (base == all.size()) base = 0;
  const float x = all[base].CentreX();
  float top = all[base].y + all[base].height;
  std::vector<std::string> rest;
  for (size_t i = 0; i < all.size(); ++i)
    if (i != base) rest.push_back(all[i].name);
  for (const std::string& name : rest) {
    SceneView v = bot.Look();
    const SeenObject* b = v.Find(name);
    if (!b || !b->hasRect) return false;
    carry(*b, x, top);
    SceneView after = bot.Look();
    const SeenObject* landed = after.Find(name);
    if (landed) top = std::max(top, landed->y + landed->height);
  }
  return bot.WaitForWinAnimation(150);
}

// A tower that fell while it was built is built again from where its blocks fell.
bool PlayStackPuzzle(PlayerBot& bot) {
  for (int attempt = 0; attempt < 3; ++attempt)
    if (BuildStackOnce(bot)) return true;
  return false;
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
