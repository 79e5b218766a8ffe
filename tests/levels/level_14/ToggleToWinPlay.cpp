// How the player bot wins level 14 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 14: which lanterns to press follows from the dark ones: each press flips a cross, so
// solve for the presses over GF(2), then press them.
bool PlayTogglePuzzle(PlayerBot& bot) {
  constexpr int Side = 5, N = Side * Side;
  SceneView view = bot.Look();
  std::array<std::array<int, N + 1>, N> m{};
  for (int r = 0; r < Side; ++r)
    for (int c = 0; c < Side; ++c) {
      const SeenObject* lantern = view.Find("Canvas/Lanterns/Lantern_" + std::to_string(r) + "_" + std::to_string(c));
      if (!lantern || !lantern->shown) return bot.Fail("level 14: a lantern is missing");
      int i = r * Side + c;
      m[i][N] = lantern->sprite.find("lantern_off") != std::string::npos;
      for (int j = 0; j < N; ++j) {
        int jr = j / Side, jc = j % Side;
        m[i][j] = std::abs(jr - r) + std::abs(jc - c) <= 1;
      }
    }
  std::vector<int> pivotOf(N, -1);
  int row = 0;
  for (int col = 0; col < N && row < N; ++col) {
    int p = row;
    while (p < N && !m[p][col]) ++p;
    if (p == N) continue;
    std::swap(m[p], m[row]);
    for (int i = 0; i < N; ++i)
      if (i != row && m[i][col])
        for (int k = 0; k <= N; ++k) m[i][k] ^= m[row][k];
    pivotOf[col] = row++;
  }
  for (int i = row; i < N; ++i)
    if (m[i][N]) return bot.Fail("level 14: no presses light every lantern");
  for (int col = 0; col < N; ++col) {
    if (pivotOf[col] < 0 || !m[pivotOf[col]][N]) continue;
    if (!bot.TapOn("Canvas/Lanterns/Lantern_" + std::to_string(col / Side) + "_" + std::to_string(col % Side)))
      return bot.Fail("level 14: a lantern to press is not on screen");
    bot.Idle();
  }
  return bot.WaitForWinAnimation(90);
}

int DarkLanterns(const SceneView& view) {
  const SeenObject* all = view.Find("Canvas/Lanterns");
  int dark = 0;
  for (const SeenObject& l : all ? all->children : std::vector<SeenObject>{})
    dark += l.sprite.find("lantern_off") != std::string::npos;
  return dark;
}

void SomeLanternsDark(const SceneView& view) { EXPECT_GT(DarkLanterns(view), 0); }

void EveryLanternLit(const SceneView& view) { EXPECT_EQ(DarkLanterns(view), 0); }

}  // namespace

LevelPlay ToggleToWinPlay() { return {PlayTogglePuzzle, Pointer::Touch, SomeLanternsDark, EveryLanternLit}; }

}  // namespace e2e
