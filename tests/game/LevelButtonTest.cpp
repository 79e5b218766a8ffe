/*
 * Checks the level buttons of the home scene inside a running test app: what a button shows for
 * its state, which logo it loads and what a tap on it sets off. A test calls Open to load the home
 * scene with a chosen number of levels, fetches a button by its level number, then reads its
 * images or taps it. Open has to come first, because Button searches the tree of the loaded home
 * scene. Taps are judged by the captured log, by the scene that follows and by the trace text,
 * which SetUp routes into a string of the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/HomeManager.h"
#include "game/share/ui/LevelButton.h"
#include "support/TestApp.h"

namespace {
using engine::LogLevel;
using engine::SceneObject;
using game::LevelButton;

const char* const HomeScene = "Assets/Scenes/HomeScene.scene";

// The search resumes one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class LevelButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Trace::SetMemorySink(&trace);
    app.Frame();
  }
  // The sink points at a member of this fixture, so it is detached before that string is
  // destroyed.
  void TearDown() override { engine::Trace::SetMemorySink(nullptr); }

  /// The home scene with `levels` levels in the build (Level_1 is a real scene; the others are
  /// never loaded).
  void Open(int levels = 10) {
    // Title and home come first, then the levels numbered from 1: Open(10) builds a list of 12
    // scenes.
    std::vector<std::string> paths{"Assets/Scenes/TitleScene.scene", HomeScene};
    for (int i = 1; i <= levels; ++i) paths.push_back("Assets/Scenes/Levels/Level_" + std::to_string(i) + ".scene");
    engine::SceneManager::Get().SetBuildList(paths);
    ASSERT_TRUE(app.GoTo(HomeScene));
    app.Frame();
  }
  // Matches on the level number rather than on the position in the list. The result is null when
  // no button carries the number, so tests assert on it before use.
  LevelButton* Button(int level) {
    std::vector<LevelButton*> all;
    app.Find("HomeCanvas/Panel/Scroll View/Viewport/Content")->CollectInTree(all, true);
    for (LevelButton* b : all)
      if (b->LevelIndex() == level) return b;
    return nullptr;
  }
  // Taps the middle of the rectangle that the button's image reports. A failing ASSERT leaves only
  // this helper; the calling test runs on.
  void TapOn(LevelButton* b) {
    engine::ObjectReport report;
    b->Get<engine::UIImage>()->Report(report);
    ASSERT_TRUE(report.rect);
    app.Tap(report.rect->x + report.rect->width / 2, report.rect->y + report.rect->height / 2);
  }
  // A missing image or sprite gives an empty string, so the comparison in the test fails instead
  // of dereferencing null.
  static std::string SpritePath(SceneObject* o) {
    auto* image = o->Get<engine::UIImage>();
    return image && image->sprite ? image->sprite->Path() : "";
  }
  bool OnLevelOne() {
    engine::Scene* s = engine::SceneManager::Get().CurrentScene();
    return s && s->Name() == "Level_1";
  }

  std::string trace;
  test::TestApp app{true};
};

TEST_F(LevelButtonTest, ShowsItsStateAndNumber) {
  struct Case {
    const char* name;
    bool passed, unlocked;
    bool colour, grey, lock, pass;
  };
  // The two flags work independently: unlocked chooses between the coloured picture and the grey
  // one with the lock, while passed alone decides the pass icon. The last row proves it by
  // expecting lock and pass icon together.
  const std::vector<Case> cases = {
      {"locked", false, false, false, true, true, false},
      {"next", false, true, true, false, false, false},
      {"passed", true, true, true, false, false, true},
      {"passed but locked", true, false, false, true, true, true},
  };
  Open();
  LevelButton* b = Button(3);
  ASSERT_NE(b, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One button goes through all the cases, so each call also has to undo what the previous row
    // showed. The button was found as level 3, so the "9" can only come from this call.
    b->InitLevelButton(9, c.passed, c.unlocked);
    EXPECT_EQ(b->levelText->text, "9");
    EXPECT_EQ(b->IsUnlocked(), c.unlocked);
    EXPECT_EQ(b->levelImage->IsShown(), c.colour);
    EXPECT_EQ(b->levelGrayImage->IsShown(), c.grey);
    EXPECT_EQ(b->lockedIcon->IsShown(), c.lock);
    EXPECT_EQ(b->passIcon->IsShown(), c.pass);
  }
  // The grey look is the template's own: same picture, drawn grey.
  EXPECT_TRUE(b->levelGrayImage->Get<engine::UIImage>()->grayscale);
  EXPECT_FALSE(b->levelImage->Get<engine::UIImage>()->grayscale);
}

TEST_F(LevelButtonTest, LoadsTheLogoOfItsNumber) {
  struct Case {
    int level;
    const char* sprite;
  };
  // A list longer than the game, so that its last level has no logo of its own.
  Open(40);
  for (const Case& c : std::vector<Case>{{7, "Assets/Shelf/LogoList/Lv7.svg"},
                                         {10, "Assets/Shelf/LogoList/Lv10.svg"},
                                         {1, "Assets/Shelf/LogoList/Lv1.svg"},
                                         // No logo: the template's picture stays.
                                         {40, "Assets/Art/ui/icon_question.svg"}}) {
    SCOPED_TRACE(c.level);
    LevelButton* b = Button(c.level);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SpritePath(b->levelImage.Get()), c.sprite);
    EXPECT_EQ(SpritePath(b->levelGrayImage.Get()), c.sprite);
  }
}

TEST_F(LevelButtonTest, InitialisedTwiceReactsOncePerTap) {
  Open();
  LevelButton* b = Button(1);
  ASSERT_NE(b, nullptr);
  // The second call must not add another tap handler beside the first, or a single tap would log
  // the entry twice.
  b->InitLevelButton(1, false, true);
  b->InitLevelButton(1, false, true);
  EXPECT_EQ(b->button->onTap.Count(), 1);
  engine::Log::Capture cap;
  TapOn(b);
  EXPECT_EQ(cap.Count(LogLevel::Info, "Enter level: 1"), 1);
}

TEST_F(LevelButtonTest, TapOnAnUnlockedLevelOpensIt) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    game::SaveManager::SetSoundEnabled(sound);
    // Brings the home scene back for the second round, since the tap of the first round has left
    // for Level_1.
    Open();
    LevelButton* b = Button(1);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->IsUnlocked());
    // Drops what loading the home scene has traced, so the counts below belong to the tap.
    trace.clear();
    engine::Log::Capture cap;
    TapOn(b);
    EXPECT_TRUE(cap.Has(LogLevel::Info, "Enter level: 1"));
    EXPECT_EQ(Occurrences(trace, "ui_click.wav"), sound ? 1 : 0);
    // Only the sound setting changes between the rounds, yet the vibration is expected to follow
    // it: one with sound on, none with sound off.
    EXPECT_EQ(Occurrences(trace, "\"vibrate\""), sound ? 1 : 0);
    // Both conditions are needed: Level_1 can be current while the home scene is still loaded.
    EXPECT_TRUE(
        app.FramesUntil([&] { return OnLevelOne() && engine::SceneManager::Get().LoadedSceneCount() == 1; }, 30));
    EXPECT_FALSE(game::HomeManager::Instance);
  }
}

TEST_F(LevelButtonTest, TapOnALockedLevelDoesNothing) {
  Open();
  LevelButton* b = Button(2);
  ASSERT_NE(b, nullptr);
  ASSERT_FALSE(b->IsUnlocked());
  trace.clear();
  engine::Log::Capture cap;
  TapOn(b);
  // Ten frames give a load that was started by mistake the time to show up in the trace.
  app.Frame(10);
  EXPECT_FALSE(cap.Has(LogLevel::Info, "Enter level"));
  EXPECT_EQ(Occurrences(trace, "\"sound\""), 0);
  EXPECT_EQ(Occurrences(trace, "scene_loaded"), 0);
  EXPECT_EQ(engine::SceneManager::Get().CurrentScene()->Path(), HomeScene);
}

}  // namespace
