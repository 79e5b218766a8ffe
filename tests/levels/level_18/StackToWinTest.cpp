#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "game/levels/level_18/StackToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelHands.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using game::StackToWin;
using leveltest::Via;

constexpr float FloorTop = -3.6f, BlockHeight = 0.66f, TowerX = -2.0f;

struct Level : leveltest::Hands {
  StackToWin* puzzle = nullptr;
  bool Open() {
    puzzle = Hands::Open<StackToWin>(18);
    return puzzle != nullptr;
  }
  engine::SceneObject* Block(int n) { return app->Find("Block_" + std::to_string(n)); }
  Vec3 Where(int n) { return Block(n)->GetTransform().Position(); }
  float GoalY() { return app->Find("Goal")->GetTransform().Position().y; }
  /// Carries block n by its middle to a world point and lets go there; then lets it settle. Up
  /// first, over the others, and down onto the spot, as a hand lifts a block.
  void Carry(Via v, int n, Vec2 to, double settle = 1.0) {
    Vec3 from = Where(n);
    const float over = 0.5f;
    Drag(v, Screen(from), Screen({from.x, over, 0}), false);
    for (Vec3 step : {Vec3(to.x, over, 0), Vec3(to.x, to.y, 0)}) {
      Vec2 a = Screen(Where(n)), b = Screen(step);
      int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / 20)));
      for (int i = 1; i <= steps; ++i) {
        Move(v, a + (b - a) * (static_cast<float>(i) / steps));
        app->Frame();
      }
    }
    Up(v, Screen({to.x, to.y, 0}));
    app->Frame();
    app->Seconds(settle);
  }
  /// Puts the blocks in order on a tower at x, each let go just above the one below.
  void Stack(Via v, std::initializer_list<int> order, float x = 0) {
    int floor = 0;
    for (int n : order) {
      Carry(v, n, {x, FloorTop + BlockHeight * (floor + 0.5f) + 0.05f});
      ++floor;
    }
  }
};

TEST(StackToWin, FourBlocksStackedReachTheLineAndWinOnceTheyRest) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    leveltest::TraceLog trace;
    // Where the widest block stands: the others are carried over to it.
    level.Stack(via, {1, 2, 3}, TowerX);
    EXPECT_LT(level.puzzle->HighestTop(), level.GoalY()) << "three blocks stay under the line";
    level.app->Seconds(2);
    EXPECT_FALSE(level.puzzle->IsWon());
    level.Carry(via, 4, {TowerX, FloorTop + BlockHeight * 3.5f + 0.05f}, 0.1);
    EXPECT_GE(level.puzzle->HighestTop(), level.GoalY());
    EXPECT_FALSE(level.puzzle->IsWon()) << "the win waits for the tower to rest";
    level.app->Seconds(2);
    EXPECT_TRUE(level.puzzle->IsWon());
    EXPECT_EQ(trace.Count("sound", "wood.wav"), 4);
    EXPECT_EQ(trace.Count("sound", "right.wav"), 1);
    level.app->Seconds(1);
    EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
    EXPECT_TRUE(game::SaveManager::GetPassedLevelList().count(18));
  }
}

TEST(StackToWin, ABlockHeldOrFallingPastTheLineIsNoWin) {
  Level level;
  ASSERT_TRUE(level.Open());
  // Held high above the line for seconds: in the hand it counts for nothing.
  level.Drag(Via::Touch, Level::Screen(level.Where(2)), Level::Screen({0, 2.5f, 0}), false);
  level.app->Seconds(3);
  EXPECT_TRUE(level.puzzle->IsDragging());
  EXPECT_FALSE(level.puzzle->IsWon());
  level.Up(Via::Touch, Level::Screen({0, 2.5f, 0}));
  level.app->Seconds(3);
  EXPECT_FALSE(level.puzzle->IsWon());
  EXPECT_LT(level.puzzle->HighestTop(), level.GoalY()) << "it fell back to the floor";
  EXPECT_TRUE(level.puzzle->AllStill());
}

TEST(StackToWin, ABlockLetGoOffTheSideComesBackOnTheFloor) {
  Level level;
  ASSERT_TRUE(level.Open());
  level.Drag(Via::Mouse, Level::Screen(level.Where(4)), {600, 500});
  level.app->Seconds(3);
  Vec3 p = level.Where(4);
  EXPECT_LT(std::abs(p.x), 2.7f);
  EXPECT_NEAR(p.y, FloorTop + BlockHeight / 2, 0.05f) << "it came to rest on the floor, in reach";
}

}  // namespace
