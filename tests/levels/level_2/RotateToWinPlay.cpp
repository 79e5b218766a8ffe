// How the player bot wins level 2 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

constexpr float Pi = 3.14159265358979f;

// Level 2: turn the crooked board upright by dragging around its centre.
bool PlayRotatePuzzle(PlayerBot& bot) {
  SceneView view = bot.Look();
  const SeenObject* board = view.Find("Canvas/Board");
  if (!board || !board->shown) return false;
  const float cx = board->CentreX(), cy = board->CentreY(), radius = 90;
  float tilt = FoldDegrees(board->angle);
  auto at = [&](float degrees) {
    return std::make_pair(cx + radius * std::cos(degrees * Pi / 180), cy + radius * std::sin(degrees * Pi / 180));
  };
  // Grip the board above its centre and turn the hand by the opposite of the tilt, with a swing
  // out first: a small tilt is less than the way a press must move before it drags.
  const float from = 90, swing = 20;
  auto [px, py] = at(from);
  bot.Press(px, py);
  for (float a = 5; a <= swing; a += 5) {
    auto [x, y] = at(from + a);
    bot.MoveTo(x, y);
  }
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(swing + tilt) / 5)));
  for (int k = 1; k <= steps; ++k) {
    auto [x, y] = at(from + swing - (swing + tilt) * k / steps);
    bot.MoveTo(x, y);
  }
  // Look before letting go: a board still off by more than a hair gets a last nudge.
  SceneView after = bot.Look();  // the pointer below points into it
  const SeenObject* turned = after.Find("Canvas/Board");
  float left = turned ? FoldDegrees(turned->angle) : 0;
  auto [ex, ey] = at(from - tilt - left);
  if (std::fabs(left) > 1) bot.MoveTo(ex, ey);
  bot.Release(ex, ey);
  return bot.WaitForWinAnimation(30);
}

void BoardStartsCrooked(const SceneView& view) {
  const SeenObject* board = view.Find("Canvas/Board");
  ASSERT_TRUE(board);
  EXPECT_GT(std::fabs(FoldDegrees(board->angle)), 10);
}

void BoardStandsUpright(const SceneView& view) {
  const SeenObject* board = view.Find("Canvas/Board");
  ASSERT_TRUE(board);
  EXPECT_NEAR(FoldDegrees(board->angle), 0, 0.01f);
}

}  // namespace

LevelPlay RotateToWinPlay() { return {PlayRotatePuzzle, Pointer::Touch, BoardStartsCrooked, BoardStandsUpright}; }

}  // namespace e2e
