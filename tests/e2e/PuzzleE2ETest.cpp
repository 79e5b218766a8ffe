// Each puzzle won by the player bot straight from a booted game, with the pointer its own tests
// always used (WholeGame plays every level with the other kind). What the bot must see before and
// after a level, from the screen as the bot reads it, is the level's own (its LevelPlay).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "bot/LevelPlay.h"
#include "bot/PlayerBot.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/AppConfig.h"
#include "game/share/manager/SaveManager.h"
#include "support/TestApp.h"

namespace {
using e2e::PlayerBot;
using e2e::Pointer;
using e2e::SceneView;
using e2e::SeenObject;

constexpr const char* WinAnimation = "LevelUI/UI_FrameAni";

struct Case {
  int level;
  Pointer pointer;
  void (*before)(const SceneView&);
  void (*after)(const SceneView&);
  int height = 960;  ///< of a 540 wide screen
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "level " << c.level << (c.pointer == Pointer::Touch ? " by touch" : " by mouse") << " at 540x" << c.height;
}

// Every case on the 9:16 screen the scenes are drawn for and on a 9:19.5 phone.
std::vector<Case> OnEveryPhone() {
  std::vector<Case> all;
  for (int height : {960, 1170})
    for (const e2e::LevelPlay& play : e2e::LevelPlays())
      all.push_back({play.level, play.pointer, play.before, play.after, height});
  return all;
}

engine::AppConfig Screen(int height) {
  engine::AppConfig config;
  config.height = height;
  return config;
}

class PuzzleE2E : public ::testing::TestWithParam<Case> {
 protected:
  PuzzleE2E() : app(true, Screen(HeightOfThisTest())) {}
  void SetUp() override { app.Frame(2); }

  /// The parameter's height, or the default for a test without one.
  static int HeightOfThisTest() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info && info->value_param() ? GetParam().height : 960;
  }

  /// Goes straight to the level from the title, as a level list would, and checks it is fresh.
  void Enter(int level) {
    ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(level) + ".scene"));
    app.Frame();
    SceneView view = SceneView::Take();
    EXPECT_TRUE(view.Shown("LevelUI/ButtonPanel"));
    EXPECT_FALSE(view.Shown("LevelUI/WinPanel"));
    EXPECT_FALSE(view.Shown(WinAnimation));
  }

  /// The level ends as a player sees it: the win panel over the win animation, the level buttons
  /// gone, and the level and all below it stored as passed.
  void ExpectWonAndStored(int level) {
    SceneView view = SceneView::Take();
    EXPECT_TRUE(view.Shown("LevelUI/WinPanel"));
    EXPECT_TRUE(view.Shown(WinAnimation));
    EXPECT_FALSE(view.Shown("LevelUI/ButtonPanel"));
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), level);
    std::string list;
    for (int n = 1; n <= level; ++n) list += (n > 1 ? "," : "") + std::to_string(n);
    EXPECT_EQ(engine::Preferences::Shared().Text("PassedLevelList"), list);
  }

  test::TestApp app;
};

TEST_P(PuzzleE2E, WinsEachLevelByInput) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Enter(c.level));
  PlayerBot bot(app, c.pointer);
  ASSERT_EQ(bot.CurrentLevel(), c.level);
  if (c.before) {
    ASSERT_NO_FATAL_FAILURE(c.before(bot.Look()));
  }
  ASSERT_TRUE(bot.WinLevel()) << bot.Trouble();
  ExpectWonAndStored(c.level);
  if (c.after) c.after(bot.Look());
}

INSTANTIATE_TEST_SUITE_P(, PuzzleE2E, ::testing::ValuesIn(OnEveryPhone()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Level_" + std::to_string(info.param.level) +
                                  (info.param.pointer == Pointer::Touch ? "_Touch" : "_Mouse") +
                                  (info.param.height == 960 ? "" : "_540x" + std::to_string(info.param.height));
                         });

// The bot holds only until the bar is full; the rule is that five seconds of holding win, and a
// little less does not.
TEST_F(PuzzleE2E, LongPressWinsAfterFiveSecondsOfHoldingAndNotBefore) {
  ASSERT_NO_FATAL_FAILURE(Enter(7));
  PlayerBot bot(app, Pointer::Touch);
  SceneView view = bot.Look();
  const SeenObject* button = view.Find("Canvas/HoldButton");
  ASSERT_TRUE(button && button->shown);
  const float x = button->CentreX(), y = button->CentreY();
  bot.Press(x, y);
  bot.Wait(4.9);
  EXPECT_FALSE(bot.Look().Shown(WinAnimation));
  bot.Wait(0.2);
  bot.Release(x, y);
  EXPECT_TRUE(bot.WaitUntil([](const SceneView& v) { return v.Shown("LevelUI/WinPanel"); }, 90));
  ExpectWonAndStored(7);
}

}  // namespace
