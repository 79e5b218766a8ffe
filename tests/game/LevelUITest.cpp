/*
 * Drives the interface of a level by tapping it on screen and comparing which panels are visible
 * afterwards. The fixture loads Level_1, Press taps the centre of an object below LevelUI, and
 * State joins the names of the visible panels into one string, so a single comparison also catches
 * a panel that should be hidden. Wins come from LevelUIManager, from a skip button or from the
 * puzzle itself. The win panel follows about a second after the win, so tests advance the clock
 * before they look for it or press its buttons.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "support/TestApp.h"

namespace {
using engine::LogLevel;
using engine::SceneObject;
using game::LevelUIManager;

constexpr const char* Level1 = "Assets/Scenes/Levels/Level_1.scene";
constexpr const char* Level3 = "Assets/Scenes/Levels/Level_3.scene";

class LevelUI : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Frame(2);
    ASSERT_TRUE(app.GoTo(Level1));
    app.Frame();
  }
  // A path that finds nothing gives false, just like an object that is hidden itself or through a
  // parent.
  bool Shown(const std::string& path) {
    SceneObject* o = app.Find("LevelUI/" + path);
    return o && o->IsShownInTree();
  }
  void Press(const std::string& path) {
    float x, y;
    ASSERT_TRUE(app.ScreenCentre("LevelUI/" + path, x, y)) << path;
    app.Tap(x, y);
  }
  // The names come in the order of this list, not in the order of appearance: after a win the
  // result is "WinPanel+UI_FrameAni", although the animation was there first.
  std::string State() {
    std::string s;
    for (const char* p : {"ButtonPanel", "BackPanel", "QusPanel", "HintTextPanel", "WinPanel", "UI_FrameAni"})
      if (Shown(p)) s += std::string(s.empty() ? "" : "+") + p;
    return s;
  }
  test::TestApp app{true};
};

TEST_F(LevelUI, StartsWithTheBarOnlyAndTheHintInTheStoredLanguage) {
  EXPECT_EQ(State(), "ButtonPanel");
  EXPECT_FALSE(Shown("ButtonPanel/HintButton"));
  // The panel is still hidden here, so its text has to be filled in before it is first opened.
  auto* hint = app.Find("LevelUI/HintTextPanel/BgImage/HintText")->Get<engine::UIText>();
  EXPECT_EQ(hint->Text(), LevelUIManager::Instance->hintCn);
  EXPECT_FALSE(hint->Text().empty());
}

TEST_F(LevelUI, PanelStateMachine) {
  struct Step {
    const char* press;
    const char* state;
  };
  // The steps build on each other and cannot be reordered. The bar's own hint button is hidden at
  // the start and can be pressed only after the hint was opened through QusPanel. Closing the hint
  // leads back to the bar, not to QusPanel.
  const Step steps[] = {
      {"ButtonPanel/BackButton", "BackPanel"},
      {"BackPanel/CloseButton", "ButtonPanel"},
      {"ButtonPanel/QusButton", "QusPanel"},
      {"QusPanel/CloseButton", "ButtonPanel"},
      {"ButtonPanel/QusButton", "QusPanel"},
      {"QusPanel/HintButton", "HintTextPanel"},
      {"HintTextPanel/BgImage/CloseButton", "ButtonPanel"},
      {"ButtonPanel/HintButton", "HintTextPanel"},
      {"HintTextPanel/BgImage/CloseButton", "ButtonPanel"},
  };
  for (const Step& s : steps) {
    Press(s.press);
    EXPECT_EQ(State(), s.state) << "after " << s.press;
  }
  // Once the hint was asked for, the bar keeps its hint button for the rest of the level.
  EXPECT_TRUE(Shown("ButtonPanel/HintButton"));
}

TEST_F(LevelUI, SkipFromEitherPanelWinsLikeAPuzzle) {
  for (const char* panel : {"Back", "Qus"}) {
    // Empties the progress for the second round. With 3 levels already stored, skipping level 3
    // again would save nothing and the save line would be missing.
    engine::Preferences::Shared().OpenInMemory();
    ASSERT_TRUE(app.GoTo(Level3));
    app.Frame();
    engine::Log::Capture log;
    Press(std::string("ButtonPanel/") + panel + "Button");
    Press(std::string(panel) + "Panel/SkipButton");
    EXPECT_TRUE(log.Has(LogLevel::Info, "点击跳过"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "保存关卡3"));
    // Saving level 3 marks the levels below it as passed too, though neither was played here.
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 3);
    EXPECT_EQ(engine::Preferences::Shared().Text("PassedLevelList"), "1,2,3");
    // Right after the skip the bar and the panels are gone and only the animation shows; the win
    // panel joins it a second later.
    EXPECT_EQ(State(), "UI_FrameAni");
    app.Seconds(1.0);
    EXPECT_EQ(State(), "WinPanel+UI_FrameAni");
  }
}

TEST_F(LevelUI, TwoWinsHalfASecondApartShowThePanelASecondAfterTheLatest) {
  std::string trace;
  // The sink points at a local string, so it must be detached before the test returns. That is why
  // the checks up to then are EXPECTs: a failing ASSERT would leave early with the sink still set.
  engine::Trace::SetMemorySink(&trace);
  engine::Log::Capture log;
  LevelUIManager::Instance->win();
  app.Seconds(0.5);
  LevelUIManager::Instance->win();
  // The wins come at 0 s and 0.5 s. At 1.4 s the first win alone would have shown the panel
  // already; it is still hidden because the second win moved the moment to 1.5 s. At 1.6 s it is
  // there.
  app.Seconds(0.9);
  EXPECT_FALSE(Shown("WinPanel"));
  app.Seconds(0.2);
  EXPECT_TRUE(Shown("WinPanel"));
  engine::Trace::SetMemorySink(nullptr);
  // The second win finds the level already counted and saves nothing, while its sound plays again.
  EXPECT_EQ(log.Count(LogLevel::Info, "保存关卡"), 1);
  size_t wins = 0;
  for (size_t at = trace.find("win.wav"); at != std::string::npos; at = trace.find("win.wav", at + 1)) ++wins;
  EXPECT_EQ(wins, 2u);
}

// The same point is asked before and after the back panel opens, so the answer has to depend on
// what is shown there.
TEST_F(LevelUI, GuardAnswersOverAShownPanelAndNotOverThePuzzle) {
  float x = 270, y = 300;  // the lower middle: puzzle area, no bar
  EXPECT_FALSE(LevelUIManager::IsPointerOverLevelUI({x, y}));
  float bx, by;
  ASSERT_TRUE(app.ScreenCentre("LevelUI/ButtonPanel/BackButton", bx, by));
  EXPECT_TRUE(LevelUIManager::IsPointerOverLevelUI({bx, by}));
  Press("ButtonPanel/BackButton");
  // The back panel's invisible blocker covers the whole screen.
  EXPECT_TRUE(LevelUIManager::IsPointerOverLevelUI({x, y}));
  EXPECT_TRUE(LevelUIManager::IsPointerOverLevelUI({5, 5}));
}

TEST_F(LevelUI, WinPanelButtonsSwitchScenes) {
  LevelUIManager::Instance->win();
  // Slightly more than the one-second delay, so the panel's buttons are there to be pressed.
  app.Seconds(1.1);
  Press("WinPanel/NextButton");
  app.Frame(3);
  EXPECT_EQ(engine::SceneManager::Get().CurrentScene()->Name(), "Level_2");
  // Instance is read anew after each switch, so this win counts for Level_2 and raises the passed
  // count to 2.
  LevelUIManager::Instance->win();
  app.Seconds(1.1);
  Press("WinPanel/ResetButton");
  app.Frame(3);
  EXPECT_EQ(engine::SceneManager::Get().CurrentScene()->Name(), "Level_2");
  EXPECT_EQ(engine::SceneManager::Get().LoadedSceneCount(), 1);
  // The reset gives a fresh copy of the level, in which the hint has not been asked for.
  EXPECT_FALSE(Shown("ButtonPanel/HintButton"));
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 2);
  LevelUIManager::Instance->win();
  app.Seconds(1.1);
  Press("WinPanel/HomeButton");
  app.Frame(3);
  EXPECT_EQ(engine::SceneManager::Get().CurrentScene()->Name(), "HomeScene");
}

TEST_F(LevelUI, LanguageChangeRefreshesShownTextsAndAHiddenPanelCatchesUp) {
  auto* hint = app.Find("LevelUI/HintTextPanel/BgImage/HintText")->Get<engine::UIText>();
  auto* name = app.Find("LevelUI/ButtonPanel/LevelName")->Get<engine::UIText>();
  ASSERT_TRUE(game::LanguageManager::Instance);
  game::LanguageManager::Instance->SetLanguage("en");
  EXPECT_EQ(name->Text(), "Level 1");
  EXPECT_EQ(game::SaveManager::GetLanguage(), "en");
  // The hint panel was hidden while the language changed, so its text is checked only once it has
  // been opened.
  Press("ButtonPanel/QusButton");
  Press("QusPanel/HintButton");
  EXPECT_EQ(hint->Text(), LevelUIManager::Instance->hintEn);
  // Codes are case-sensitive: "EN" is not known and Chinese is stored instead. The hint panel is
  // open now, so its text has to change in place.
  game::LanguageManager::Instance->SetLanguage("EN");
  EXPECT_EQ(game::SaveManager::GetLanguage(), "zh");
  EXPECT_EQ(hint->Text(), LevelUIManager::Instance->hintCn);
  // Two switches in a row have to end at the language they started from.
  game::LanguageManager::Instance->SwitchLanguage();
  game::LanguageManager::Instance->SwitchLanguage();
  EXPECT_EQ(game::SaveManager::GetLanguage(), "zh");
}

TEST_F(LevelUI, TwoQuickTapsOnLevelOneGiveOneWin) {
  engine::Log::Capture log;
  float x, y;
  // This button belongs to the puzzle on the level's own canvas, so Press, which looks below
  // LevelUI, cannot reach it.
  ASSERT_TRUE(app.ScreenCentre("Canvas/Panel/Image1/Button", x, y));
  int64_t tap = engine::Time::FrameCount();
  app.Tap(x, y);
  app.Tap(x, y);
  ASSERT_TRUE(app.FramesUntil([&] { return Shown("UI_FrameAni"); }, 120));
  int64_t winFrame = engine::Time::FrameCount();
  ASSERT_TRUE(app.FramesUntil([&] { return Shown("WinPanel"); }, 120));
  int64_t panelFrame = engine::Time::FrameCount();
  // About 60 frames pass from the first tap to the win and another 60 to the panel. The limits of
  // 120 above leave twice that, so a late win fails here with its numbers instead of timing out.
  EXPECT_NEAR(winFrame - tap, 60, 2);
  EXPECT_NEAR(panelFrame - winFrame, 60, 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "保存关卡"), 1);
  int levelLines = 0;
  // Compares the whole line and adds the result as 0 or 1, so the save line, which also ends in
  // the level number, is not counted.
  for (auto& line : log.Lines()) levelLines += line.text == "1";
  EXPECT_EQ(levelLines, 1);
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 1);
  EXPECT_EQ(engine::Preferences::Shared().Text("PassedLevelList"), "1");
}

}  // namespace
