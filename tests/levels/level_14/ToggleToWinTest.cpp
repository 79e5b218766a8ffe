/*
 * Taps lanterns where they are drawn and compares the lit flags the puzzle holds with the pictures
 * on screen and the sounds traced. The first test checks which lanterns one tap switches; the
 * second replays the puzzle's start presses until all are lit, then waits out the win delay.
 * Lanterns are numbered 0 to 24, row by row, five to a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/levels/level_14/ToggleToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using game::ToggleToWin;
using leveltest::Shown;

struct Level : leveltest::LevelApp {
  ToggleToWin* puzzle = nullptr;

  bool Open() {
    puzzle = leveltest::OpenLevel<ToggleToWin>(*app, 14);
    return puzzle && puzzle->Lit().size() == 25;
  }
  std::string Path(int i) { return "Canvas/Lanterns/Lantern_" + std::to_string(i / 5) + "_" + std::to_string(i % 5); }
  void Tap(int i, bool mouse = false) {
    float x, y;
    // A failed assertion returns from this helper only: the calling test runs on without the tap.
    ASSERT_TRUE(app->ScreenCentre(Path(i), x, y));
    mouse ? app->Click(x, y) : app->Tap(x, y);
  }
  /// What the lanterns show: true for a lit picture.
  std::vector<bool> Seen() {
    std::vector<bool> out;
    for (int i = 0; i < 25; ++i) {
      auto* image = app->Find(Path(i))->Get<engine::UIImage>();
      out.push_back(image->sprite == puzzle->litSprite);
    }
    return out;
  }
};

TEST(ToggleToWin, ATapSwitchesTheLanternAndItsNeighboursOnTheSquare) {
  struct Case {
    const char* name;
    int lantern;
    std::vector<int> switched;
  };
  // Neighbours go by row and column, not by number: 9 is row 1, column 4, so 10, the first of the
  // next row, stays as it was, while 4 above and 14 below switch.
  const Case cases[] = {{"a corner", 0, {0, 1, 5}},
                        {"an edge", 2, {1, 2, 3, 7}},
                        {"the end of a row", 9, {4, 8, 9, 14}},
                        {"the middle", 12, {7, 11, 12, 13, 17}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    std::vector<bool> before = level.puzzle->Lit();
    leveltest::TraceLog trace;
    level.Tap(c.lantern, c.lantern % 2 == 1);
    std::vector<bool> after = level.puzzle->Lit();
    std::vector<int> switched;
    for (int i = 0; i < 25; ++i)
      if (after[i] != before[i]) switched.push_back(i);
    EXPECT_EQ(switched, c.switched);
    EXPECT_EQ(level.Seen(), after) << "the pictures show what is lit";
    EXPECT_EQ(trace.Count("sound", "card_flip.wav"), 1);
  }
}

TEST(ToggleToWin, PressingTheStartPressesAgainLightsEveryLanternAndWins) {
  Level level;
  ASSERT_TRUE(level.Open());
  ASSERT_FALSE(level.puzzle->AllLit());
  EXPECT_EQ(level.Seen(), level.puzzle->Lit());
  leveltest::TraceLog trace;
  const std::vector<int32_t> presses = level.puzzle->startPresses;
  ASSERT_EQ(presses.size(), 3u);
  // Pressing a lantern twice cancels out and the order does not matter, so these presses lead back
  // to a fully lit board.
  for (size_t i = 0; i < presses.size(); ++i) {
    EXPECT_FALSE(level.puzzle->AllLit());
    level.Tap(presses[i], i == 1);
  }
  EXPECT_TRUE(level.puzzle->AllLit());
  EXPECT_EQ(trace.Count("sound", "right.wav"), 1);
  level.app->Seconds(ToggleToWin::WinDelay - 0.1);
  EXPECT_FALSE(level.puzzle->IsWon());
  level.Tap(12);  // lit is lit: a tap now changes nothing
  EXPECT_TRUE(level.puzzle->AllLit());
  // 0.1 s short of the delay plus 0.15 s ends just past it.
  level.app->Seconds(0.15);
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_TRUE(Shown(*level.app, "LevelUI/UI_FrameAni"));
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 14);
  level.app->Seconds(1);
  EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
  // One flip for each of the three presses: the tap on 12 made none.
  EXPECT_EQ(trace.Count("sound", "card_flip.wav"), 3);
}

}  // namespace
