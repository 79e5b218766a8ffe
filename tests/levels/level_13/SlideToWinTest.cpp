#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "game/levels/level_13/SlideToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using game::SlideToWin;
using leveltest::Shown;
using Cells = std::array<int, SlideToWin::Cells>;

struct Level : leveltest::LevelApp {
  SlideToWin* puzzle = nullptr;

  bool Open() {
    puzzle = leveltest::OpenLevel<SlideToWin>(*app, 13);
    return puzzle != nullptr;
  }
  /// Taps piece n (1 to 9) where it is drawn, with the mouse or a finger.
  void Tap(int n, bool mouse = false) {
    float x, y;
    ASSERT_TRUE(app->ScreenCentre("Canvas/Board/Piece_" + std::to_string(n), x, y));
    mouse ? app->Click(x, y) : app->Tap(x, y);
  }
  engine::Vec2 Offset(int n) {
    return app->Find("Canvas/Board/Piece_" + std::to_string(n))->Get<engine::UIRect>()->Offset();
  }
};

/// Slides from the whole picture of every board that can be put together: a breadth-first walk
/// from the whole board over all 181,440 of them, each board read as the piece in each cell.
class Distances {
 public:
  Distances() : _slides(Factorial(9), -1) {
    std::array<int, 9> whole{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::array<int, 9>> ring{whole};
    _slides[Rank(whole)] = 0;
    for (size_t at = 0; at < ring.size(); ++at) {
      const std::array<int, 9> board = ring[at];
      const int gap = static_cast<int>(std::find(board.begin(), board.end(), 8) - board.begin());
      for (int to : {gap - 3, gap + 3, gap % 3 ? gap - 1 : -1, gap % 3 < 2 ? gap + 1 : -1}) {
        if (to < 0 || to > 8) continue;
        std::array<int, 9> next = board;
        std::swap(next[gap], next[to]);
        int& d = _slides[Rank(next)];
        if (d >= 0) continue;
        d = _slides[Rank(board)] + 1;
        ring.push_back(next);
      }
    }
    _reached = ring.size();
  }
  /// -1 for a board that cannot be put together.
  int Of(const Cells& cellOf) const {
    std::array<int, 9> at{};
    for (int p = 0; p < 9; ++p) at[cellOf[p]] = p;
    return _slides[Rank(at)];
  }
  size_t Reached() const { return _reached; }

 private:
  static int Factorial(int n) { return n <= 1 ? 1 : n * Factorial(n - 1); }
  static int Rank(const std::array<int, 9>& p) {
    int rank = 0;
    for (int i = 0; i < 9; ++i) {
      int smaller = 0;
      for (int j = i + 1; j < 9; ++j) smaller += p[j] < p[i];
      rank += smaller * Factorial(8 - i);
    }
    return rank;
  }
  std::vector<int> _slides;
  size_t _reached = 0;
};

const Distances& Slides() {
  static const Distances distances;
  return distances;
}

TEST(SlideToWin, EveryShuffleIsAtLeastTwentySlidesFromTheWholePictureAndCanBePutTogether) {
  ASSERT_EQ(Slides().Reached(), 181440u) << "half of the 9! boards can be put together";
  // The level as it opens: the pieces drawn where the shuffle put them, the missing one hidden.
  for (uint64_t seed : {1, 2, 3, 20261224}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::Seed(seed);
    Level level;
    ASSERT_TRUE(level.Open());
    Cells cells{};
    for (int p = 0; p < 9; ++p) {
      engine::Vec2 at = level.Offset(p + 1);
      int col = static_cast<int>(std::lround(at.x / 120 + 1)), row = static_cast<int>(std::lround(1 - at.y / 120));
      cells[p] = row * 3 + col;
    }
    Cells sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (Cells{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_GE(Slides().Of(cells), 20);
    EXPECT_FALSE(Shown(*level.app, "Canvas/Board/Piece_9"));
  }
  // The shuffle over many seeds, as the level makes it: how far from whole each lands.
  std::map<int, int> depths;
  for (uint64_t seed = 1; seed <= 2000; ++seed) {
    engine::Random::Seed(seed);
    Cells cells = SlideToWin::Shuffled(40, 20);
    int d = Slides().Of(cells);
    ASSERT_GE(d, 0) << "seed " << seed << ": a board that cannot be put together";
    EXPECT_GE(d, 20) << "seed " << seed;
    ++depths[d];
  }
  std::string spread;
  for (auto [d, n] : depths) spread += " " + std::to_string(d) + ":" + std::to_string(n);
  std::printf("level 13 shuffles, slides from whole: seeds (2000 seeds)%s\n", spread.c_str());
}

TEST(SlideToWin, OnlyAPieceBesideTheGapSlidesAndItGlidesIntoTheGap) {
  Level level;
  ASSERT_TRUE(level.Open());
  // The gap in the middle: pieces 2, 4, 6, 8 beside it, the corners not.
  level.puzzle->Arrange({0, 1, 2, 3, 8, 5, 6, 7, 4});
  leveltest::TraceLog trace;
  for (int corner : {1, 3, 7}) {
    level.Tap(corner, corner == 3);
    EXPECT_EQ(level.puzzle->Gap(), 4) << corner;
  }
  EXPECT_EQ(trace.Count("sound"), 0);
  const engine::Vec2 from = level.puzzle->CellCentre(1), to = level.puzzle->CellCentre(4);
  float x, y;
  ASSERT_TRUE(level.app->ScreenCentre("Canvas/Board/Piece_2", x, y));
  level.app->Tap(x, y);  // the up is two frames after the down: the slide is under way
  EXPECT_EQ(level.puzzle->CellOf()[1], 4);
  EXPECT_EQ(level.puzzle->Gap(), 1);
  EXPECT_EQ(trace.Count("sound", "wood.wav"), 1);
  engine::Vec2 now = level.Offset(2);
  EXPECT_LT(now.y, from.y);
  EXPECT_GT(now.y, to.y);
  level.app->Seconds(SlideToWin::SlideTime);
  EXPECT_NEAR(level.Offset(2).y, to.y, 1e-3f);
  EXPECT_NEAR(level.Offset(2).x, to.x, 1e-3f);
  // A second slide started while the first glides lands the first at once.
  ASSERT_TRUE(level.puzzle->TapPiece(0));  // piece 1 from the corner into the gap beside it
  EXPECT_EQ(level.puzzle->Gap(), 0);
  level.app->Frame();
  EXPECT_GT(std::fabs(level.Offset(1).x - level.puzzle->CellCentre(1).x), 1);
  ASSERT_TRUE(level.puzzle->TapPiece(3));  // piece 4 up into the corner
  EXPECT_NEAR(level.Offset(1).x, level.puzzle->CellCentre(1).x, 1e-3f);
  EXPECT_NEAR(level.Offset(1).y, level.puzzle->CellCentre(1).y, 1e-3f);
  EXPECT_EQ(level.puzzle->Gap(), 3);
}

TEST(SlideToWin, TheLastSlideBringsBackTheMissingPieceAndWinsAMomentLater) {
  Level level;
  ASSERT_TRUE(level.Open());
  // One slide away: piece 8 stands in the corner, the gap beside it.
  level.puzzle->Arrange({0, 1, 2, 3, 4, 5, 6, 8, 7});
  leveltest::TraceLog trace;
  level.Tap(8, true);
  EXPECT_TRUE(level.puzzle->IsSolved());
  EXPECT_TRUE(Shown(*level.app, "Canvas/Board/Piece_9"));
  EXPECT_NEAR(level.Offset(9).x, level.puzzle->CellCentre(8).x, 1e-3f);
  EXPECT_EQ(trace.Count("sound", "right.wav"), 1);
  level.app->Seconds(SlideToWin::WinDelay - 0.1);
  EXPECT_FALSE(level.puzzle->IsWon());
  level.Tap(6);  // beside the corner, but the picture is whole: nothing moves
  EXPECT_TRUE(level.puzzle->IsSolved());
  level.app->Seconds(0.15);
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_TRUE(Shown(*level.app, "LevelUI/UI_FrameAni"));
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 13);
  level.app->Seconds(1);
  EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
  EXPECT_EQ(trace.Count("sound", "wood.wav"), 1);
}

}  // namespace
