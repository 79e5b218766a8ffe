// How the player bot wins level 15 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 15: find a way for the water through the pieces as they can be turned, from the tap's
// row to the flower's, then turn each piece on it until it fits.
bool PlayPipePuzzle(PlayerBot& bot) {
  constexpr int Side = 4;
  enum { N = 1, E = 2, S = 4, W = 8 };
  SceneView view = bot.Look();
  std::array<int, Side * Side> kind{}, turns{};
  std::array<float, Side> rowY{};
  for (int i = 0; i < Side * Side; ++i) {
    const SeenObject* pipe =
        view.Find("Canvas/Pipes/Pipe_" + std::to_string(i / Side) + "_" + std::to_string(i % Side));
    if (!pipe || !pipe->hasRect) return bot.Fail("level 15: a pipe piece is missing");
    const std::string& art = pipe->sprite;
    kind[i] = art.find("straight") != std::string::npos ? 1
              : art.find("corner") != std::string::npos ? 2
              : art.find("tee") != std::string::npos    ? 3
                                                        : 0;
    // Turned clockwise a quarter at a time: 0, 270, 180 or 90 degrees on screen.
    turns[i] = static_cast<int>(std::lround(std::fmod(360 - pipe->angle, 360.0f) / 90)) % 4;
    rowY[i / Side] = pipe->CentreY();
  }
  auto nearestRow = [&](const char* path) {
    const SeenObject* o = view.Find(path);
    if (!o || !o->hasRect) return -1;
    int best = 0;
    for (int r = 1; r < Side; ++r)
      if (std::fabs(rowY[r] - o->CentreY()) < std::fabs(rowY[best] - o->CentreY())) best = r;
    return best;
  };
  const int source = nearestRow("Canvas/Tap"), drain = nearestRow("Canvas/Flower");
  if (source < 0 || drain < 0) return bot.Fail("level 15: no tap or no flower beside the pipes");
  auto openings = [](int k, int t) {
    int o = k == 1 ? N | S : k == 2 ? N | E : k == 3 ? N | E | S : 0;
    for (int i = 0; i < t; ++i) o = ((o << 1) | (o >> 3)) & 15;
    return o;
  };
  // Depth first through cells not yet on the way, entering each from a side.
  std::array<int, Side * Side> want{};
  std::array<bool, Side * Side> used{};
  std::function<bool(int, int)> walk = [&](int cell, int entry) {
    used[cell] = true;
    for (int t = 0; t < 4; ++t) {
      int o = openings(kind[cell], t);
      if (!(o & entry)) continue;
      want[cell] = t;
      int r = cell / Side, c = cell % Side;
      if (r == drain && c == Side - 1 && (o & E)) return true;
      const int steps[4][3] = {{N, -1, 0}, {E, 0, 1}, {S, 1, 0}, {W, 0, -1}};
      for (auto& s : steps) {
        if (s[0] == entry || !(o & s[0])) continue;
        int nr = r + s[1], nc = c + s[2];
        if (nr < 0 || nr >= Side || nc < 0 || nc >= Side || used[nr * Side + nc]) continue;
        if (walk(nr * Side + nc, ((s[0] << 2) | (s[0] >> 2)) & 15)) return true;
      }
    }
    used[cell] = false;
    return false;
  };
  if (!walk(source * Side, W)) return bot.Fail("level 15: no way for the water through these pieces");
  for (int i = 0; i < Side * Side; ++i) {
    if (!used[i]) continue;
    int taps = (want[i] - turns[i] + 4) % 4;
    // A straight piece fits turned by half a turn either way.
    if (kind[i] == 1) taps = std::min(taps, (want[i] + 2 - turns[i] + 8) % 4);
    for (int k = 0; k < taps; ++k) {
      if (!bot.TapOn("Canvas/Pipes/Pipe_" + std::to_string(i / Side) + "_" + std::to_string(i % Side)))
        return bot.Fail("level 15: a pipe piece to turn is not on screen");
      bot.Idle(10);  // a quarter turn takes 0.15 s
    }
  }
  return bot.WaitForWinAnimation(120);
}

void FlowerIsDry(const SceneView& view) { EXPECT_FALSE(view.Shown("Canvas/Flower/Bloom")); }

void FlowerBlooms(const SceneView& view) { EXPECT_TRUE(view.Shown("Canvas/Flower/Bloom")); }

}  // namespace

LevelPlay PipeToWinPlay() { return {PlayPipePuzzle, Pointer::Mouse, FlowerIsDry, FlowerBlooms}; }

}  // namespace e2e
