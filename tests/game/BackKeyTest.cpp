#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "support/TestApp.h"

namespace {
using engine::SceneObject;

bool Shown(test::TestApp& app, const std::string& path) {
  SceneObject* o = app.Find(path);
  return o && o->IsShownInTree();
}

void Press(test::TestApp& app, const std::string& path) {
  float x, y;
  ASSERT_TRUE(app.ScreenCentre(path, x, y)) << path;
  app.Tap(x, y);
}

TEST(BackKey, InALevelClosesTheOpenPanelOrOpensTheBackPanel) {
  test::TestApp app(true);
  app.Frame(2);
  ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_1.scene"));
  app.Frame();
  struct Step {
    const char* press;  // a button to press first, or empty
    const char* shownAfterBack;
  };
  // The first back opens the back panel and the second closes it. The last step has no key press:
  // it leaves the question panel open for the hint button below.
  const Step steps[] = {
      {"", "LevelUI/BackPanel"},
      {"", "LevelUI/ButtonPanel"},
      {"LevelUI/ButtonPanel/QusButton", "LevelUI/ButtonPanel"},
      {"LevelUI/ButtonPanel/QusButton", nullptr},
  };
  for (const Step& s : steps) {
    if (*s.press) Press(app, s.press);
    if (!s.shownAfterBack) break;
    std::string trace;
    // Only the key press is recorded, so the click of the button pressed before does not count.
    // The sink is taken off before `trace` goes out of scope.
    engine::Trace::SetMemorySink(&trace);
    app.Key("back");
    engine::Trace::SetMemorySink(nullptr);
    EXPECT_TRUE(Shown(app, s.shownAfterBack)) << s.shownAfterBack;
    EXPECT_NE(trace.find("ui_click.wav"), std::string::npos) << "the click plays as for the button";
  }
  // From the question panel's hint to the hint panel: back closes it too.
  Press(app, "LevelUI/QusPanel/HintButton");
  ASSERT_TRUE(Shown(app, "LevelUI/HintTextPanel"));
  app.Key("back");
  EXPECT_TRUE(Shown(app, "LevelUI/ButtonPanel"));
}

TEST(BackKey, OnTheWinPanelGoesHomeAndAtHomeClosesSettingsThenQuits) {
  test::TestApp app(true);
  app.Frame(2);
  ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_1.scene"));
  app.Frame();
  Press(app, "LevelUI/ButtonPanel/BackButton");
  Press(app, "LevelUI/BackPanel/SkipButton");
  app.Seconds(1.1);
  ASSERT_TRUE(Shown(app, "LevelUI/WinPanel"));
  app.Key("back");
  app.Frame(3);
  ASSERT_EQ(engine::SceneManager::Get().CurrentScene()->Name(), "HomeScene");
  app.Frame(2);
  Press(app, "HomeCanvas/Panel/SettingButton");
  ASSERT_TRUE(Shown(app, "HomeCanvas/SettingPanel"));
  app.Key("back");
  EXPECT_FALSE(Shown(app, "HomeCanvas/SettingPanel"));
  EXPECT_FALSE(app.App().QuitRequested());
  app.Key("back");
  EXPECT_TRUE(app.App().QuitRequested());
}

// A press in the frame a screen comes in was made on the screen before, which is leaving: it
// goes to neither (the home screen would quit the game).
TEST(BackKey, APressAsTheHomeScreenComesInDoesNotQuit) {
  struct Case {
    const char* level;  // a level whose win panel's home button leads home, or the title's start
    const char* button;
  };
  const Case cases[] = {{nullptr, "Canvas/StartButton"},
                        {"Assets/Scenes/Levels/Level_1.scene", "LevelUI/WinPanel/HomeButton"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    test::TestApp app(true);
    app.Frame(2);
    if (c.level) {
      ASSERT_TRUE(app.GoTo(c.level));
      app.Frame();
      Press(app, "LevelUI/ButtonPanel/BackButton");
      Press(app, "LevelUI/BackPanel/SkipButton");
      app.Seconds(1.1);
    }
    Press(app, c.button);  // its release asks for the switch: home comes in at the next frame
    ASSERT_EQ(engine::SceneManager::Get().LoadedSceneCount(), 1);
    app.Key("back");
    ASSERT_EQ(engine::SceneManager::Get().CurrentScene()->Name(), "HomeScene");
    EXPECT_FALSE(app.App().QuitRequested());
    app.Key("back");
    EXPECT_TRUE(app.App().QuitRequested()) << "once home is on screen, back quits";
  }
}

TEST(BackKey, OnTheTitleScreenQuits) {
  test::TestApp app(true);
  app.Frame(2);
  app.Key("back");
  EXPECT_TRUE(app.App().QuitRequested());
}

}  // namespace
