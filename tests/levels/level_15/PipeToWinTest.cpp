/*
 * Checks the pipe puzzle from its rule upwards: which sides a piece opens to after some turns, how
 * one tap turns the drawn piece, and how the water spreads as pieces come into place. The last
 * test turns ten pieces in the order the water meets them, checking after each that it is wet,
 * until the flower blooms and the win follows its delay. Pieces are numbered 0 to 15, row by row,
 * four to a row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/levels/level_15/PipeToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using game::PipeToWin;
using leveltest::Shown;
constexpr int N = PipeToWin::North, E = PipeToWin::East, S = PipeToWin::South, W = PipeToWin::West;

struct Level : leveltest::LevelApp {
  PipeToWin* puzzle = nullptr;

  bool Open() {
    puzzle = leveltest::OpenLevel<PipeToWin>(*app, 15);
    return puzzle && puzzle->Wet().size() == 16;
  }
  std::string Path(int i) { return "Canvas/Pipes/Pipe_" + std::to_string(i / 4) + "_" + std::to_string(i % 4); }
  void Tap(int i, bool mouse = false) {
    float x, y;
    ASSERT_TRUE(app->ScreenCentre(Path(i), x, y));
    mouse ? app->Click(x, y) : app->Tap(x, y);
  }
  float Angle(int i) { return engine::AngleZ(app->Find(Path(i))->GetTransform().LocalRotation()); }
};

TEST(PipeToWin, EachQuarterTurnMovesEveryOpeningOneSideClockwise) {
  struct Case {
    int kind, turns, openings;
  };
  // Turns count round in fours, past either end too: a corner at 5 opens as at 1, east and south,
  // and at -1 as at 3, west and north. A straight piece repeats after two.
  const Case cases[] = {
      {PipeToWin::Straight, 0, N | S}, {PipeToWin::Straight, 1, E | W}, {PipeToWin::Straight, 2, N | S},
      {PipeToWin::Corner, 0, N | E},   {PipeToWin::Corner, 1, E | S},   {PipeToWin::Corner, 2, S | W},
      {PipeToWin::Corner, 3, W | N},   {PipeToWin::Corner, 5, E | S},   {PipeToWin::Corner, -1, W | N},
      {PipeToWin::Tee, 0, N | E | S},  {PipeToWin::Tee, 1, E | S | W},  {PipeToWin::Tee, 3, W | N | E},
      {PipeToWin::Empty, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PipeToWin::Openings(c.kind, c.turns), c.openings) << "kind " << c.kind << ", " << c.turns << " turns";
}

TEST(PipeToWin, ATapTurnsThePieceAQuarterClockwiseOverAMoment) {
  Level level;
  ASSERT_TRUE(level.Open());
  const int piece = 5;  // row 1, column 1
  const int turns = level.puzzle->Turns(piece);
  // Both angles come out of AngleZ, so 3 turns, asked for as -270 degrees, can be compared with
  // what the piece reports.
  EXPECT_NEAR(engine::AngleZ(engine::RotationZ(-90.0f * turns)), level.Angle(piece), 0.01f);
  leveltest::TraceLog trace;
  level.Tap(piece, true);
  // The count changes with the tap itself; only the drawn angle takes TurnTime to follow.
  EXPECT_EQ(level.puzzle->Turns(piece), (turns + 1) % 4);
  EXPECT_EQ(trace.Count("sound", "screw.wav"), 1);
  // Part of the way round now, there after the turn's time; clockwise is a falling angle.
  float target = engine::AngleZ(engine::RotationZ(-90.0f * (turns + 1)));
  // The remainder measures the short way round the circle: a difference of 359.99 degrees becomes
  // -0.01, not nearly a full turn.
  EXPECT_GT(std::fabs(std::remainder(level.Angle(piece) - target, 360.0f)), 1);
  level.app->Seconds(PipeToWin::TurnTime);
  EXPECT_NEAR(std::remainder(level.Angle(piece) - target, 360.0f), 0, 0.01f);
}

TEST(PipeToWin, WaterRunsThroughJoinedPiecesAndTheFlowerDrinksWhenItArrives) {
  Level level;
  ASSERT_TRUE(level.Open());
  ASSERT_FALSE(level.puzzle->ReachesDrain());
  EXPECT_FALSE(Shown(*level.app, "Canvas/Flower/Bloom"));
  // The way: (1,0) down, (2,0) right, (2,1) up, (1,1) right, (1,2) up, (0,2) right, (0,3) down,
  // (1,3) and (2,3) down, (3,3) out to the flower: each piece with the turns it needs.
  const int way[][2] = {{4, 2}, {8, 0}, {9, 3}, {5, 1}, {6, 3}, {2, 1}, {3, 2}, {7, 0}, {11, 0}, {15, 0}};
  leveltest::TraceLog trace;
  int wetBefore = 0;
  for (bool w : level.puzzle->Wet()) wetBefore += w;
  EXPECT_EQ(wetBefore, 1) << "the first piece opens to the tap";
  for (size_t k = 0; k < std::size(way); ++k) {
    const int piece = way[k][0];
    ASSERT_FALSE(level.puzzle->IsWon());
    // A straight piece fits at two of its four turns, so its count is taken modulo 2: at 2 turns
    // it already matches a 0 in the list and gets no tap.
    while (level.puzzle->Turns(piece) % (level.puzzle->kinds[piece] == PipeToWin::Straight ? 2 : 4) != way[k][1])
      level.Tap(piece, k % 2 == 1);
    // The water has come this far, and the pieces it fills show it.
    for (size_t j = 0; j <= k; ++j) EXPECT_TRUE(level.puzzle->Wet()[way[j][0]]) << "piece " << way[j][0];
    auto* image = level.app->Find(level.Path(piece))->Get<engine::UIImage>();
    EXPECT_NE(image->sprite->Path().find("_wet"), std::string::npos) << piece;
    // The flower must stay unreached until the tenth piece fits, so a shortcut through other
    // pieces would fail here.
    EXPECT_EQ(level.puzzle->ReachesDrain(), k + 1 == std::size(way));
  }
  EXPECT_TRUE(Shown(*level.app, "Canvas/Flower/Bloom"));
  EXPECT_EQ(trace.Count("sound", "right.wav"), 1);
  level.app->Seconds(PipeToWin::WinDelay - 0.1);
  EXPECT_FALSE(level.puzzle->IsWon());
  // Piece 0 is not on the way, so turning it could not cut the water off; the unchanged count
  // shows that the tap itself was ignored.
  const int turnsBefore = level.puzzle->Turns(0);
  level.Tap(0);  // the water is through: the pieces stay as they are
  EXPECT_EQ(level.puzzle->Turns(0), turnsBefore);
  level.app->Seconds(0.15);
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_TRUE(Shown(*level.app, "LevelUI/UI_FrameAni"));
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 15);
  level.app->Seconds(1);
  EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
}

}  // namespace
