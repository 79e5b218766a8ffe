#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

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

// The pieces of a 3x3 board with its gap can be put back only from an even permutation.
bool Solvable(const Cells& cellOf) {
  std::array<int, 9> at{};  // the piece in each cell, the gap as 9
  for (int p = 0; p < 9; ++p) at[cellOf[p]] = p + 1;
  int inversions = 0;
  for (int i = 0; i < 9; ++i)
    for (int j = i + 1; j < 9; ++j)
      if (at[i] != 9 && at[j] != 9 && at[i] > at[j]) ++inversions;
  return inversions % 2 == 0;
}

TEST(SlideToWin, EveryShuffleIsAFewSlidesFromTheWholePictureAndNeverIt) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::Seed(seed);
    Level level;
    ASSERT_TRUE(level.Open());
    Cells cells = level.puzzle->CellOf();
    Cells sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Cells{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(level.puzzle->IsSolved());
    EXPECT_TRUE(Solvable(cells));
    // Drawn where it stands; the missing piece hidden in the gap.
    for (int p = 0; p < 9; ++p) {
      engine::Vec2 want = level.puzzle->CellCentre(cells[p]);
      EXPECT_NEAR(level.Offset(p + 1).x, want.x, 1e-3f);
      EXPECT_NEAR(level.Offset(p + 1).y, want.y, 1e-3f);
    }
    EXPECT_FALSE(Shown(*level.app, "Canvas/Board/Piece_9"));
  }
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
