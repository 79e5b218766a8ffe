#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level_17/BalanceToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelHands.h"

namespace {
using engine::Vec2;
using game::BalanceToWin;
using leveltest::Via;

/// The weights by their mass: the shelf holds 1, 2, 3 and 5; the melon on the left weighs 7.
std::string Weight(int mass) { return "Canvas/Scale/Weight_" + std::to_string(mass); }
std::string Zone(int pan) { return pan == 0 ? "Canvas/Scale/PanLeft/DropZone" : "Canvas/Scale/PanRight/DropZone"; }

struct Level : leveltest::Hands {
  BalanceToWin* puzzle = nullptr;
  bool Open() {
    puzzle = Hands::Open<BalanceToWin>(17);
    return puzzle != nullptr;
  }
  void Put(Via v, int mass, int pan) { Drag(v, At(Weight(mass)), At(Zone(pan))); }
};

TEST(BalanceToWin, TheBeamLeansToTheHeavierSideAndOnlyABalanceWins) {
  struct Case {
    const char* name;
    std::vector<int> left, right;
    int lean;  // +1 down on the left, -1 down on the right, 0 level
  };
  const Case cases[] = {
      {"the melon alone", {}, {}, 1},
      {"5 against 7", {}, {5}, 1},
      {"2 and 5 against 7", {}, {2, 5}, 0},
      {"3 and 5 against 7", {}, {3, 5}, -1},
      {"1 and 7 against 3 and 5", {1}, {3, 5}, 0},
      {"everything against 7", {}, {1, 2, 3, 5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    leveltest::TraceLog trace;
    for (int m : c.left) level.Put(Via::Touch, m, 0);
    for (int m : c.right) level.Put(Via::Touch, m, 1);
    level.app->Seconds(3);
    float angle = level.puzzle->BeamAngle();
    if (c.lean == 0)
      EXPECT_NEAR(angle, 0, BalanceToWin::LevelAngle);
    else
      EXPECT_GT(angle * c.lean, 3.0f);
    EXPECT_EQ(level.puzzle->IsWon(), c.lean == 0);
    EXPECT_EQ(trace.Count("sound", "win.wav"), c.lean == 0 ? 1 : 0);
    EXPECT_EQ(trace.Count("sound", "screw.wav"), static_cast<int>(c.left.size() + c.right.size()));
  }
}

TEST(BalanceToWin, AWeightLetGoOffThePansGoesBackToItsPlaceOnTheShelf) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    Vec2 home = level.At(Weight(3));
    level.Drag(via, home, {270, 200});
    EXPECT_EQ(level.At(Weight(3)), home);
    EXPECT_EQ(level.puzzle->PanOf(2), -1);
    // Taken off a pan and let go beside it, it goes home too, and the pan is lighter.
    level.Put(via, 3, 1);
    EXPECT_EQ(level.puzzle->PanOf(2), 1);
    EXPECT_EQ(level.puzzle->MassOn(1), 3);
    level.Drag(via, level.At(Weight(3)), level.At(Weight(3)) + Vec2(0, -250));
    EXPECT_EQ(level.At(Weight(3)), home);
    EXPECT_EQ(level.puzzle->MassOn(1), 0);
    EXPECT_EQ(level.puzzle->MassOn(0), 7);
  }
}

TEST(BalanceToWin, TheWinWaitsForTheBeamToComeToRestAndForTheHandToLetGo) {
  Level level;
  ASSERT_TRUE(level.Open());
  level.Put(Via::Mouse, 2, 1);
  // The 5 held over the right pan: no balance while it is in the hand.
  level.Drag(Via::Mouse, level.At(Weight(5)), level.At(Zone(1)), false);
  level.app->Seconds(3);
  EXPECT_TRUE(level.puzzle->IsDragging());
  EXPECT_FALSE(level.puzzle->IsWon());
  level.Up(Via::Mouse, level.At(Zone(1)));
  level.app->Frame();
  EXPECT_EQ(level.puzzle->MassOn(1), 7);
  // The beam swings up from its lean first: it is not level and still at once.
  level.app->Seconds(BalanceToWin::SettleTime);
  EXPECT_FALSE(level.puzzle->IsWon());
  level.app->Seconds(3);
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_TRUE(game::SaveManager::GetPassedLevelList().count(17));
  // Won, the weights stay put.
  Vec2 at = level.At(Weight(1));
  level.Drag(Via::Mouse, at, level.At(Zone(0)));
  EXPECT_EQ(level.At(Weight(1)), at);
}

TEST(BalanceToWin, APanFullOfWeightsStacksThemInRowsWithinThePan) {
  Level level;
  ASSERT_TRUE(level.Open());
  for (int m : {1, 2, 3, 5}) level.Put(Via::Touch, m, 1);
  level.app->Seconds(3);
  engine::Rect pan = level.Box("Canvas/Scale/PanRight");
  float lowest = 1e9f;
  for (int m : {1, 2, 3, 5}) {
    engine::Rect w = level.Box(Weight(m));
    EXPECT_GE(w.x, pan.x - 1) << m;
    EXPECT_LE(w.XMax(), pan.XMax() + 1) << m;
    lowest = std::min(lowest, w.y);
  }
  EXPECT_GT(lowest, pan.y) << "the weights stand in the dish";
}

}  // namespace
