// What the home list shows beyond each level's state: a ring on the next level to play, and a
// shake of a locked level's tile when it is tapped, which stays silent and opens nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIMotion.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"
#include "game/share/ui/LevelButton.h"
#include "support/TestApp.h"

namespace {
using game::LevelButton;

const char* const HomeScene = "Assets/Scenes/HomeScene.scene";

std::vector<LevelButton*> Buttons(test::TestApp& app) {
  std::vector<LevelButton*> all;
  app.Find("HomeCanvas/Panel/Scroll View/Viewport/Content")->CollectInTree(all, true);
  return all;
}

TEST(HomeMarks, OnlyTheNextLevelToPlayIsRinged) {
  struct Case {
    int passed;
    int ringed;  // 0: none
  };
  for (int k = 0; k < 4; ++k) {
    test::TestApp app(true);
    app.Frame(2);
    const int levels = game::SceneLoader::GetMaxLevelInBuildSettings();  // the build list's
    const Case c = std::vector<Case>{{0, 1}, {3, 4}, {levels - 1, levels}, {levels, 0}}[k];
    SCOPED_TRACE(c.passed);
    if (c.passed > 0) game::SaveManager::SavePassedLevelIfGreater(c.passed);
    ASSERT_TRUE(app.GoTo(HomeScene));
    app.Frame();
    std::vector<LevelButton*> buttons = Buttons(app);
    ASSERT_EQ(static_cast<int>(buttons.size()), levels);
    for (LevelButton* b : buttons) {
      ASSERT_TRUE(b->nextMark) << "level " << b->LevelIndex();
      EXPECT_EQ(b->nextMark->IsShownInTree(), b->LevelIndex() == c.ringed) << "level " << b->LevelIndex();
    }
  }
}

TEST(HomeMarks, ATapOnALockedLevelShakesItsTileAndNothingElse) {
  test::TestApp app(true);
  app.Frame(2);
  game::SaveManager::SavePassedLevelIfGreater(3);
  ASSERT_TRUE(app.GoTo(HomeScene));
  app.Frame(30);
  // The list opens on the page of level 4, the next to play; level 5 is locked there.
  LevelButton* locked = Buttons(app)[4];
  ASSERT_FALSE(locked->IsUnlocked());
  auto* motion = locked->Get<engine::UIMotion>();
  ASSERT_TRUE(motion);
  std::string trace;
  engine::Trace::SetMemorySink(&trace);
  engine::Log::Capture log;
  engine::ObjectReport report;
  locked->Get<engine::UIImage>()->Report(report);
  ASSERT_TRUE(report.rect);
  app.Tap(report.rect->x + report.rect->width / 2, report.rect->y + report.rect->height / 2);
  app.Frame();
  EXPECT_EQ(motion->Playing(), engine::MotionKind::Shake);
  app.Frame(30);
  engine::Trace::SetMemorySink(nullptr);
  EXPECT_EQ(motion->Playing(), engine::MotionKind::None) << "it settles";
  EXPECT_EQ(trace.find("\"sound\""), std::string::npos);
  EXPECT_EQ(trace.find("\"vibrate\""), std::string::npos);
  EXPECT_EQ(trace.find("scene_loaded"), std::string::npos);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, ""), 0);
  EXPECT_EQ(engine::SceneManager::Get().CurrentScene()->Path(), HomeScene);
  // An open level does not shake: it opens.
  LevelButton* open = Buttons(app)[3];
  ASSERT_TRUE(open->IsUnlocked());
  open->OnClick();
  EXPECT_EQ(open->Get<engine::UIMotion>()->Playing(), engine::MotionKind::None);
}

}  // namespace
