#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UIMotion.h"
#include "game/levels/level_16/RugToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelHands.h"

namespace {
using engine::Vec2;
using game::RugToWin;
using leveltest::Via;

constexpr const char* Rug = "Canvas/Rug";
constexpr const char* Hatch = "Canvas/Hatch";
constexpr const char* Gem = "Canvas/HatchOpen/Gem";

struct Level : leveltest::Hands {
  RugToWin* puzzle = nullptr;
  bool Open() {
    puzzle = Hands::Open<RugToWin>(16);
    return puzzle != nullptr;
  }
  /// Takes the rug by its middle and pulls it `dx` pixels sideways (and `dy` up or down).
  void PullRug(Via v, float dx, float dy = 0) {
    Vec2 from = At(Rug);
    Drag(v, from, from + Vec2(dx, dy));
  }
  /// A point of the trapdoor that the rug does not cover, or its centre.
  Vec2 OpenPartOfHatch() {
    engine::Rect h = Box(Hatch), r = Box(Rug);
    float x = r.XMax() < h.XMax() ? (std::max(r.XMax(), h.x) + h.XMax()) / 2 : h.x + h.width / 2;
    return {x, h.y + h.height / 2};
  }
};

TEST(RugToWin, TheRugSlidesOnlySidewaysAndStaysOnTheFloor) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    engine::Rect start = level.Box(Rug), floor = level.Box("Canvas/Floor");
    level.PullRug(via, -60, 200);
    engine::Rect moved = level.Box(Rug);
    EXPECT_NEAR(moved.x, start.x - 60, 0.5f);
    EXPECT_NEAR(moved.y, start.y, 0.01f) << "the rug lifted off the floor";
    // The rug stays raised over the trapdoor, not where it was on the rug.
    EXPECT_NEAR(level.At("Canvas/Rug/Cloth/Bump").x, level.At(Hatch).x, 0.5f);
    // Far past either end it stops at the floor's edge.
    level.PullRug(via, -900);
    EXPECT_NEAR(level.Box(Rug).x, floor.x, 0.5f);
    level.PullRug(via, 900);
    EXPECT_NEAR(level.Box(Rug).XMax(), floor.XMax(), 0.5f);
  }
}

TEST(RugToWin, TheTrapdoorOpensOnlyOnceTheRugIsOffItAndRattlesWhileItIsHeldDown) {
  enum class Answer { RugTaken, Rattles, Opens };
  struct Case {
    float pull;
    Answer answer;
  };
  // The rug starts in the middle over the whole trapdoor; pulled most of the way to the left it
  // leaves the trapdoor clear but for a sliver. Before that, a tap on the part that shows rattles.
  const Case cases[] = {{0, Answer::RugTaken},
                        {-60, Answer::Rattles},
                        {-125, Answer::Rattles},
                        {-136, Answer::Opens},
                        {-400, Answer::Opens}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pull);
    Level level;
    ASSERT_TRUE(level.Open());
    if (c.pull != 0) level.PullRug(Via::Touch, c.pull);
    leveltest::TraceLog trace;
    engine::SceneObject* hatch = level.app->Find(Hatch);
    ASSERT_TRUE(hatch && hatch->Get<engine::UIMotion>());
    level.Down(Via::Touch, level.OpenPartOfHatch());
    level.app->Frame();
    level.Up(Via::Touch, level.OpenPartOfHatch());
    level.app->Frame();
    const bool opens = c.answer == Answer::Opens, rattles = c.answer == Answer::Rattles;
    EXPECT_EQ(level.puzzle->IsOpen(), opens) << "covered " << level.puzzle->CoveredShare();
    EXPECT_EQ(leveltest::Shown(*level.app, "Canvas/HatchOpen"), opens);
    EXPECT_EQ(leveltest::Shown(*level.app, "Canvas/Rug/Cloth/Bump"), !opens) << "the rug lies flat over an open hole";
    EXPECT_EQ(trace.Count("sound", "wood.wav"), opens ? 1 : 0);
    // The rattle comes in the frame the finger lifts: the lid shakes and knocks.
    EXPECT_EQ(trace.Frames("sound", "rattle.wav"),
              rattles ? std::vector<int64_t>{engine::Time::FrameCount()} : std::vector<int64_t>{});
    EXPECT_EQ(hatch->Get<engine::UIMotion>()->Playing() == engine::MotionKind::Shake, rattles);
    EXPECT_EQ(trace.Count("sound", "pickup.wav"), c.answer == Answer::RugTaken ? 2 : 0);
    EXPECT_FALSE(level.puzzle->IsWon());
  }
}

TEST(RugToWin, TheGemInTheOpenTrapdoorWinsOnceAndARugOverItKeepsItFromTheHand) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    leveltest::TraceLog trace;
    level.PullRug(via, -200);
    level.Tap(via, level.OpenPartOfHatch());
    ASSERT_TRUE(level.puzzle->IsOpen());
    // Pulled back over the open trapdoor, the rug takes the press: no gem, no win.
    level.PullRug(via, 200);
    level.Tap(via, level.At(Gem));
    EXPECT_FALSE(level.puzzle->IsWon());
    level.PullRug(via, -200);
    // A drag that starts on the gem is no tap.
    level.Drag(via, level.At(Gem), level.At(Gem) + Vec2(0, 80));
    EXPECT_FALSE(level.puzzle->IsWon());
    // A tap in the hole beside the gem: the gem wobbles with a soft sound, and is not taken.
    engine::Rect hole = level.Box("Canvas/HatchOpen"), gem = level.Box(Gem);
    Vec2 beside{hole.XMax() - 8, hole.y + 8};
    ASSERT_GT(beside.x, gem.XMax());
    level.Tap(via, beside);
    EXPECT_FALSE(level.puzzle->IsWon());
    EXPECT_EQ(level.app->Find(Gem)->Get<engine::UIMotion>()->Playing(), engine::MotionKind::Shake);
    EXPECT_EQ(trace.Frames("sound", "nope.wav"), std::vector<int64_t>{engine::Time::FrameCount()});
    level.Tap(via, level.At(Gem));
    EXPECT_TRUE(level.puzzle->IsWon());
    level.Tap(via, level.At(Gem));
    level.app->Seconds(1.5);
    EXPECT_EQ(trace.Count("sound", "right.wav"), 1);
    EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
    EXPECT_TRUE(leveltest::Shown(*level.app, "LevelUI/WinPanel"));
    EXPECT_TRUE(game::SaveManager::GetPassedLevelList().count(16));
  }
}

TEST(RugToWin, APressOnTheLevelBarMovesNothing) {
  Level level;
  ASSERT_TRUE(level.Open());
  engine::Rect start = level.Box(Rug);
  // From the back button across to the rug: the press began over the level UI.
  level.Drag(Via::Mouse, level.BackButton(), level.At(Rug) + Vec2(-200, 0));
  EXPECT_EQ(level.Box(Rug).x, start.x);
  EXPECT_FALSE(level.puzzle->IsDragging());
}

}  // namespace
