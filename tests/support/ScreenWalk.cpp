/*
 * Leads one running app through the title, home and its panels, then every level, handing each
 * screen to `visit` as it appears. Each stage starts from what the previous tap left on screen, so
 * the order of taps matters. The first step that fails ends the walk with a message naming it.
 */
#include "support/ScreenWalk.h"

#include "engine/core/SceneManager.h"

namespace test {
namespace {

bool Shown(TestApp& app, const std::string& path) {
  engine::SceneObject* o = app.Find(path);
  return o && o->IsShownInTree();
}

// True says only that the tap was sent; whether it opened anything is checked with Shown. The
// extra frame lets the game react before the caller looks.
bool Tap(TestApp& app, const std::string& path) {
  float x = 0, y = 0;
  if (!app.ScreenCentre(path, x, y)) return false;
  app.Tap(x, y);
  app.Frame();
  return true;
}

}  // namespace

std::string WalkEveryScreen(TestApp& app, const std::function<void(const WalkedScreen&)>& visit) {
  using Kind = WalkedScreen::Kind;
  visit({Kind::Title, "title"});
  if (!app.GoTo("Assets/Scenes/HomeScene.scene")) return "home did not open";
  app.Frame();
  visit({Kind::Home, "home"});
  if (!Tap(app, "HomeCanvas/Panel/SettingButton") || !Shown(app, "HomeCanvas/SettingPanel"))
    return "the settings did not open";
  visit({Kind::Settings, "home settings"});
  if (!Tap(app, "HomeCanvas/SettingPanel/BgImage/Language/Choice")) return "no list of languages";
  visit({Kind::Languages, "home languages"});

  // Two scenes of the build are not levels, so 32 scenes mean 30 levels, numbered from 1 without
  // gaps. The minimum keeps a nearly empty build from passing as a complete walk.
  const int levels = engine::SceneManager::Get().BuildSceneCount() - 2;
  if (levels < 10) return "the build lists " + std::to_string(levels) + " levels";
  struct Panel {
    Kind kind;
    const char* name;
    const char* opener;
    const char* panel;
    const char* closer;
  };
  // The order is needed: the hint button sits inside the question panel, which therefore has no
  // closer and is left open for the next entry.
  const Panel panels[] = {
      {Kind::BackPanel, "back panel", "LevelUI/ButtonPanel/BackButton", "LevelUI/BackPanel",
       "LevelUI/BackPanel/CloseButton"},
      {Kind::QuestionPanel, "question panel", "LevelUI/ButtonPanel/QusButton", "LevelUI/QusPanel", nullptr},
      {Kind::HintPanel, "hint", "LevelUI/QusPanel/HintButton", "LevelUI/HintTextPanel",
       "LevelUI/HintTextPanel/BgImage/CloseButton"},
  };
  for (int n = 1; n <= levels; ++n) {
    const std::string level = "level " + std::to_string(n);
    if (!app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(n) + ".scene")) return level + " did not open";
    app.Frame();
    visit({Kind::LevelStart, level + " at its start", n});
    for (const Panel& p : panels) {
      if (!Tap(app, p.opener)) return level + ": no " + p.opener;
      if (!Shown(app, p.panel)) return level + ": " + p.panel + " did not open";
      visit({p.kind, level + " " + p.name, n});
      if (p.closer && !Tap(app, p.closer)) return level + ": no " + p.closer;
    }
    // Comes after the hint panel's close button was tapped.
    visit({Kind::Hinted, level + " with its hint seen", n});
    // The skip button is inside the back panel, so that panel is opened a second time.
    if (!Tap(app, "LevelUI/ButtonPanel/BackButton") || !Tap(app, "LevelUI/BackPanel/SkipButton"))
      return level + ": could not skip";
    // The win panel gets up to 120 frames to appear, whereas the other panels must show right
    // after their tap.
    if (!app.FramesUntil([&] { return Shown(app, "LevelUI/WinPanel"); }, 120)) return level + ": no win panel";
    visit({Kind::WinPanel, level + " win panel", n});
  }
  return "";
}

}  // namespace test
