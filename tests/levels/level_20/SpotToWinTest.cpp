#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "game/levels/level_20/SpotToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelHands.h"

namespace {
using engine::Vec2;
using game::SpotToWin;
using leveltest::Shown;
using leveltest::Via;

std::string Spot(char picture, int n) { return std::string("Canvas/Picture") + picture + "/Spot_" + std::to_string(n); }

struct Level : leveltest::Hands {
  SpotToWin* puzzle = nullptr;
  bool Open() {
    puzzle = Hands::Open<SpotToWin>(20);
    return puzzle != nullptr;
  }
  /// A point on the first picture that is none of its spots: its bottom right corner.
  Vec2 Blank() {
    engine::Rect r = Box("Canvas/PictureA");
    return {r.XMax() - 20, r.y + 20};
  }
};

TEST(SpotToWin, ASpotTappedInEitherPictureIsRungInBothAndAllThreeWin) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    leveltest::TraceLog trace;
    level.Tap(via, level.At(Spot('B', 2)));
    EXPECT_TRUE(level.puzzle->IsFound(1));
    EXPECT_TRUE(Shown(*level.app, Spot('A', 2) + "/Ring"));
    EXPECT_TRUE(Shown(*level.app, Spot('B', 2) + "/Ring"));
    // The same spot again, in the other picture: no second find and no miss.
    level.Tap(via, level.At(Spot('A', 2)));
    EXPECT_EQ(level.puzzle->FoundCount(), 1);
    EXPECT_FALSE(level.puzzle->IsResting());
    level.Tap(via, level.At(Spot('A', 1)));
    EXPECT_FALSE(level.puzzle->IsWon());
    level.Tap(via, level.At(Spot('B', 3)));
    EXPECT_TRUE(level.puzzle->IsWon());
    EXPECT_EQ(trace.Count("sound", "right.wav"), 3);
    level.app->Seconds(1.5);
    EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
    EXPECT_TRUE(game::SaveManager::GetPassedLevelList().count(20));
  }
}

TEST(SpotToWin, AMissIsMarkedWhereItWasTappedAndRestsThePicturesForAMoment) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  Vec2 blank = level.Blank();
  level.Tap(Via::Touch, blank);
  EXPECT_EQ(trace.Count("sound", "wood.wav"), 1);
  ASSERT_TRUE(Shown(*level.app, "Canvas/Miss"));
  Vec2 mark = level.At("Canvas/Miss");
  EXPECT_NEAR(mark.x, blank.x, 0.5f);
  EXPECT_NEAR(mark.y, blank.y, 0.5f);
  // A spot tapped while the pictures rest is not found.
  level.Tap(Via::Touch, level.At(Spot('A', 1)));
  EXPECT_FALSE(level.puzzle->IsFound(0));
  level.app->Seconds(SpotToWin::MissPause);
  EXPECT_FALSE(Shown(*level.app, "Canvas/Miss"));
  level.Tap(Via::Touch, level.At(Spot('A', 1)));
  EXPECT_TRUE(level.puzzle->IsFound(0));
}

TEST(SpotToWin, TheThirdMissInARowClearsTheSpotsFound) {
  Level level;
  ASSERT_TRUE(level.Open());
  auto miss = [&] {
    level.Tap(Via::Touch, level.Blank());
    level.app->Seconds(SpotToWin::MissPause);
  };
  level.Tap(Via::Touch, level.At(Spot('A', 1)));
  miss();
  miss();
  level.Tap(Via::Touch, level.At(Spot('B', 2)));  // a find between: the count starts again
  miss();
  miss();
  EXPECT_EQ(level.puzzle->FoundCount(), 2);
  miss();
  EXPECT_EQ(level.puzzle->FoundCount(), 0);
  EXPECT_FALSE(Shown(*level.app, Spot('A', 1) + "/Ring"));
  EXPECT_FALSE(Shown(*level.app, Spot('B', 2) + "/Ring"));
  level.Tap(Via::Touch, level.At(Spot('A', 1)));
  EXPECT_TRUE(level.puzzle->IsFound(0));
}

TEST(SpotToWin, TapsOffThePicturesAndDragsAreNeitherFindsNorMisses) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  // The caption between the pictures, and a slide that ends on a spot.
  level.Tap(Via::Mouse, level.At("Canvas/Caption"));
  level.Drag(Via::Mouse, level.Blank(), level.At(Spot('A', 3)));
  EXPECT_EQ(level.puzzle->FoundCount(), 0);
  EXPECT_FALSE(level.puzzle->IsResting());
  EXPECT_EQ(trace.Count("sound"), 0);
}

}  // namespace
