#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bot/PlayerBot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/AppConfig.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/LanguageRegistry.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"
#include "game/share/screens/HomeManager.h"
#include "support/Sanitizers.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

namespace {
using e2e::LevelEntry;
using e2e::PlayerBot;
using e2e::Pointer;

/// The number of levels is the build list's (Assets/build.json), read once the game booted.
int LevelCount() { return game::SceneLoader::GetMaxLevelInBuildSettings(); }
constexpr int PerPage = game::HomeManager::MaxLevelCountPerList;

/// The home list, one letter per level: "P" passed, "O" open to play, "L" locked ("?" both).
std::string ListState(const std::vector<LevelEntry>& list) {
  std::string s;
  for (const LevelEntry& e : list) s += e.locked ? (e.passed ? '?' : 'L') : (e.passed ? 'P' : 'O');
  return s;
}

/// Which title picture the title screen shows: "cn", "en", or "?" for both or none.
std::string TitleLanguage(const PlayerBot& bot) {
  e2e::SceneView view = bot.Look();
  bool cn = view.Shown("Canvas/TitleImage_cn"), en = view.Shown("Canvas/TitleImage_en");
  return cn && !en ? "cn" : en && !cn ? "en" : "?";
}

/// What the home list must show with `passed` levels passed.
std::string ListAfter(int passed) {
  std::string s;
  for (int level = 1; level <= LevelCount(); ++level) s += level <= passed ? 'P' : level == passed + 1 ? 'O' : 'L';
  return s;
}

/// Plays from home through every level to the last and back home, each by its own rule, entering
/// only the first level of each page from the home list; `atLevel` looks at each level as it opens.
void PlayEveryLevel(PlayerBot& bot, const std::function<void(int level)>& atLevel = {}) {
  engine::Log::Capture log;
  const int levels = LevelCount();
  ASSERT_GE(levels, 10) << "the build list has too few levels";
  const int pages = (levels + PerPage - 1) / PerPage;
  ASSERT_EQ(ListState(bot.LevelList()), ListAfter(0));
  // Home opens on the page of the next level to play: level 1's, the first.
  EXPECT_EQ(bot.ShownPage(), 1);
  ASSERT_TRUE(bot.ShowLevelInList(1)) << "level 1 is not on the page shown";
  EXPECT_EQ(bot.ShownPage(), 1);
  ASSERT_TRUE(bot.EnterLevel(1));
  int entered = 1;
  for (int level = 1; level <= levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Fingers on the odd levels, the mouse on the even ones: each kind of world and UI puzzle gets both.
    bot.UsePointer(level % 2 ? Pointer::Touch : Pointer::Mouse);
    ASSERT_EQ(bot.CurrentLevel(), level);
    if (atLevel) atLevel(level);
    ASSERT_TRUE(bot.WinLevel()) << bot.Trouble();
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), level);
    // The last level of a page that has another after it: home, where the next page shows with
    // the next level open, and on from its button there.
    if (level % PerPage == 0 && level < levels) {
      ASSERT_TRUE(bot.TapWinPanelHome());
      EXPECT_EQ(ListState(bot.LevelList()), ListAfter(level));
      EXPECT_EQ(bot.ShownPage(), level / PerPage + 1) << "home opens on the page of the next level";
      ASSERT_TRUE(bot.EnterLevel(level + 1)) << "could not reach level " << level + 1 << " in the home list";
      EXPECT_EQ(bot.ShownPage(), 0) << "the home list is gone";
      ++entered;
      continue;
    }
    ASSERT_TRUE(bot.TapNext());
  }
  // After the last level "next" leads home, where every level shows as passed.
  ASSERT_EQ(bot.SettledScene(), "HomeScene");
  EXPECT_EQ(ListState(bot.LevelList()), ListAfter(levels));
  // Every level was won by its own rule: nothing was skipped, and only the first of each page
  // came from the list.
  EXPECT_FALSE(log.Has(engine::LogLevel::Info, "点击跳过"));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Enter level: "), entered);
  EXPECT_EQ(entered, pages);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // One pointer played it all: no second finger, no wheel.
  EXPECT_EQ(bot.HandsUsed().secondFinger, 0);
  EXPECT_EQ(bot.HandsUsed().wheelTurns, 0);
}

// On the 9:16 screen the scenes are drawn for and on a 9:19.5 phone.
class WholeGameOnScreen : public ::testing::TestWithParam<int> {};

TEST_P(WholeGameOnScreen, PlaysEveryLevelFromTheTitleToTheLastAndBackHome) {
  engine::AppConfig config;
  config.height = GetParam();
  test::TestApp app(true, config);
  const int64_t start = engine::Time::FrameCount();
  PlayerBot bot(app);
  ASSERT_TRUE(bot.StartGame());
  PlayEveryLevel(bot);
  RecordProperty("levels", LevelCount());
  RecordProperty("frames", static_cast<int>(engine::Time::FrameCount() - start));
}

INSTANTIATE_TEST_SUITE_P(WholeGame, WholeGameOnScreen, ::testing::Values(960, 1170),
                         [](const ::testing::TestParamInfo<int>& info) { return "540x" + std::to_string(info.param); });

// The whole game in each language, from a device that speaks it: every level's bar in its words,
// every text it shows translated.
class WholeGameInLanguage : public ::testing::TestWithParam<std::string> {};

TEST_P(WholeGameInLanguage, PlaysEveryLevelWithEveryTextInIt) {
  const std::string code = GetParam();
  engine::AppConfig config;
  config.deviceLanguages = std::vector<std::string>{code};
  test::TestApp app(true, config);
  engine::Log::Capture log;
  PlayerBot bot(app);
  app.Frame();
  ASSERT_TRUE(game::LanguageManager::Instance);
  EXPECT_EQ(game::LanguageManager::Instance->CurrentCode(), code) << "a first run speaks the device's language";
  ASSERT_TRUE(bot.StartGame());
  PlayEveryLevel(bot, [&](int level) {
    e2e::SceneView view = bot.Look();  // the pointer below points into it
    const e2e::SeenObject* title = view.Find("LevelUI/ButtonPanel/LevelName");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, game::LanguageManager::TextIn(code, "第 " + std::to_string(level) + " 关",
                                                         "Level " + std::to_string(level)));
  });
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "LanguageManager"), 0) << "a text shown untranslated";
  EXPECT_FALSE(engine::Preferences::Shared().Contains("Language")) << "nobody chose: nothing is stored";
}

// All ten in the plain builds; under the sanitizers a few, each about forty times as slow there.
std::vector<std::string> LanguageCodes() {
  std::vector<std::string> codes;
  if (test::Sanitized) return {std::begin(test::SanitizedLanguages), std::end(test::SanitizedLanguages)};
  for (const auto& language : game::LanguageRegistry::All()) codes.push_back(language.code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(WholeGame, WholeGameInLanguage, ::testing::ValuesIn(LanguageCodes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(WholeGame, SkipsReplaysAndGoesHomeKeepingTheProgress) {
  test::TestApp app(true);
  const int64_t start = engine::Time::FrameCount();
  PlayerBot bot(app);
  ASSERT_TRUE(bot.StartGame());

  ASSERT_TRUE(bot.EnterLevel(1));
  ASSERT_TRUE(bot.SkipFromBackPanel());
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 1);
  ASSERT_TRUE(bot.TapNext());
  ASSERT_EQ(bot.CurrentLevel(), 2);
  ASSERT_TRUE(bot.SkipFromQuestionPanel());
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 2);
  ASSERT_TRUE(bot.TapNext());

  // Level 3 played and won, then played again from the win panel: every sticker is back.
  ASSERT_EQ(bot.CurrentLevel(), 3);
  bot.UsePointer(Pointer::Mouse);
  ASSERT_TRUE(bot.WinLevel());
  ASSERT_TRUE(bot.TapReplay());
  ASSERT_EQ(bot.CurrentLevel(), 3);
  e2e::SceneView fresh = bot.Look();
  const e2e::SeenObject* stickers = fresh.Find("Canvas/Stickers");
  ASSERT_TRUE(stickers);
  ASSERT_FALSE(stickers->children.empty());
  for (const e2e::SeenObject& s : stickers->children) EXPECT_TRUE(s.shown && s.Enabled("UIImage")) << s.name;
  EXPECT_TRUE(fresh.Shown("LevelUI/ButtonPanel"));
  EXPECT_FALSE(fresh.Shown("LevelUI/UI_FrameAni"));
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 3);

  bot.UsePointer(Pointer::Touch);
  ASSERT_TRUE(bot.HomeFromBackPanel());
  ASSERT_EQ(ListState(bot.LevelList()), ListAfter(3));
  // A locked level does not open; the open one does.
  for (const LevelEntry& e : bot.LevelList())
    if (e.level == 5) bot.Tap(e.x, e.y);
  app.Frame(5);
  EXPECT_EQ(bot.SettledScene(), "HomeScene");
  EXPECT_TRUE(bot.EnterLevel(4));
  RecordProperty("frames", static_cast<int>(engine::Time::FrameCount() - start));
}

TEST(WholeGame, ARestartFindsTheProgressAndTheSettingsAgain) {
  // The save is this run's own: another test run on the machine keeps its own.
  test::TempFolder folder;
  engine::AppConfig config;
  config.prefsFile = folder.File("prefs.json");
  int64_t frames = 0;
  {
    test::TestApp app(true, config);
    PlayerBot bot(app);
    app.Frame();
    EXPECT_EQ(TitleLanguage(bot), "cn");
    ASSERT_TRUE(bot.StartGame());
    ASSERT_TRUE(bot.OpenSettings());
    e2e::SettingsView first = bot.Settings();
    EXPECT_TRUE(first.soundOn);
    EXPECT_TRUE(first.vibrationOn);
    EXPECT_EQ(first.language, "zh");
    bot.UsePointer(Pointer::Mouse);
    ASSERT_TRUE(bot.ToggleSound());
    bot.UsePointer(Pointer::Touch);
    ASSERT_TRUE(bot.ToggleVibration());
    ASSERT_TRUE(bot.ChooseLanguage("en"));
    ASSERT_TRUE(bot.CloseSettings());

    ASSERT_TRUE(bot.EnterLevel(1));
    ASSERT_TRUE(bot.WinLevel());
    ASSERT_TRUE(bot.TapNext());
    ASSERT_TRUE(bot.WinLevel());
    ASSERT_TRUE(bot.TapWinPanelHome());
    ASSERT_EQ(ListState(bot.LevelList()), ListAfter(2));
    frames += engine::Time::FrameCount();
  }
  {
    test::TestApp app(true, config);
    PlayerBot bot(app);
    app.Frame();
    EXPECT_EQ(TitleLanguage(bot), "en");
    ASSERT_TRUE(bot.StartGame());
    EXPECT_EQ(ListState(bot.LevelList()), ListAfter(2));
    e2e::SceneView view = bot.Look();  // the pointer below points into it
    const e2e::SeenObject* title = view.Find("HomeCanvas/Title/Text");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Riddlebox");
    ASSERT_TRUE(bot.OpenSettings());
    e2e::SettingsView again = bot.Settings();
    EXPECT_FALSE(again.soundOn);
    EXPECT_FALSE(again.vibrationOn);
    EXPECT_EQ(again.language, "en");
    frames += engine::Time::FrameCount();
  }
  RecordProperty("frames", static_cast<int>(frames));
}

// Hold assist, turned on in the settings as a player would: the holds of levels 5 and 7 are won
// with taps alone, no press lasting half a second; turned off again, the holds are presses.
TEST(WholeGame, WithHoldAssistOnTheHoldsAreWonWithShortTaps) {
  test::TestApp app(true);
  game::SaveManager::SetPassedLevelCount(6);
  PlayerBot bot(app);
  ASSERT_TRUE(bot.StartGame());
  ASSERT_TRUE(bot.OpenSettings());
  EXPECT_FALSE(bot.Settings().holdAssistOn);
  ASSERT_TRUE(bot.ToggleHoldAssist());
  EXPECT_TRUE(bot.Settings().holdAssistOn);
  ASSERT_TRUE(bot.CloseSettings());
  bot.UseHoldAssist(true);
  double longest = 0;
  for (int level : {5, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    for (Pointer pointer : {Pointer::Touch, Pointer::Mouse}) {
      bot.UsePointer(pointer);
      ASSERT_TRUE(bot.EnterLevel(level));
      bot.ForgetHands();
      ASSERT_TRUE(bot.WinLevel()) << bot.Trouble();
      EXPECT_LE(bot.HandsUsed().longestPress, 0.5);
      longest = std::max(longest, bot.HandsUsed().longestPress);
      ASSERT_TRUE(bot.TapWinPanelHome());
    }
  }
  RecordProperty("longestPressMs", static_cast<int>(longest * 1000 + 0.5));

  // Without the assist a tap no longer holds: the bot's taps leave the bar empty.
  game::SaveManager::SetHoldAssistEnabled(false);
  ASSERT_TRUE(bot.EnterLevel(7));
  EXPECT_FALSE(bot.WinLevel());
}

// Every language chosen on the settings panel shows at once in every text in view, is what a
// restart finds, and the restart can choose again.
TEST(WholeGame, EachLanguageChosenOnThePanelShowsAtOnceAndAfterARestart) {
  test::TempFolder folder;
  engine::AppConfig config;
  config.prefsFile = folder.File("prefs.json");
  auto shownText = [](const PlayerBot& bot, const std::string& path) {
    e2e::SceneView view = bot.Look();  // the pointer below points into it
    const e2e::SeenObject* o = view.Find(path);
    return o && o->shown ? o->text : "(not shown: " + path + ")";
  };
  const std::string panel = "HomeCanvas/SettingPanel/BgImage";
  {
    test::TestApp app(true, config);
    engine::Log::Capture log;
    PlayerBot bot(app);
    ASSERT_TRUE(bot.StartGame());
    ASSERT_TRUE(bot.OpenSettings());
    // Each in turn, Japanese last, from the list the language row opens.
    for (const std::string code : {"en", "ko", "zh-Hant", "es", "fr", "de", "pt-BR", "ru", "zh", "ja"}) {
      SCOPED_TRACE(code);
      ASSERT_TRUE(bot.ChooseLanguage(code));
      EXPECT_EQ(bot.Settings().language, code);
      EXPECT_EQ(shownText(bot, panel + "/Language/Choice/Text"), game::LanguageRegistry::OwnNameOf(code));
      EXPECT_EQ(shownText(bot, panel + "/Text"), game::LanguageManager::TextIn(code, "设置", "Settings"));
      EXPECT_EQ(shownText(bot, panel + "/Shake/Name"), game::LanguageManager::TextIn(code, "振动", "Vibration"));
      EXPECT_EQ(shownText(bot, "HomeCanvas/Title/Text"), game::LanguageManager::TextIn(code, "谜题盒子", "Riddlebox"));
    }
    ASSERT_TRUE(bot.CloseSettings());
    ASSERT_TRUE(bot.EnterLevel(1));
    EXPECT_EQ(shownText(bot, "LevelUI/ButtonPanel/LevelName"), "レベル1");
    ASSERT_TRUE(bot.WinLevel());
    EXPECT_EQ(shownText(bot, "LevelUI/WinPanel/Frame/Banner/Title"), "クリア！");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "LanguageManager"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
  {
    test::TestApp app(true, config);
    PlayerBot bot(app);
    app.Frame();
    EXPECT_EQ(TitleLanguage(bot), "en") << "every language but Chinese has the other title picture";
    EXPECT_EQ(shownText(bot, "Canvas/TitleImage_en/Title"), "なぞばこ");
    ASSERT_TRUE(bot.StartGame());
    ASSERT_TRUE(bot.OpenSettings());
    EXPECT_EQ(bot.Settings().language, "ja");
    ASSERT_TRUE(bot.ChooseLanguage("pt-BR"));
    EXPECT_EQ(shownText(bot, panel + "/Text"), "Ajustes");
    EXPECT_EQ(game::SaveManager::GetLanguage(), "pt-BR");
  }
}

}  // namespace
