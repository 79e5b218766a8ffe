#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/TreeDump.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/LanguageRegistry.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/HomeManager.h"
#include "game/share/ui/LevelButton.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::LogLevel;
using engine::SceneObject;
using game::HomeManager;
using game::LevelButton;
using game::SaveManager;

const char* const HomePath = "Assets/Scenes/HomeScene.scene";
const char* const Panel = "HomeCanvas/SettingPanel/BgImage";

/// The title, the home scene and `levels` level scenes (the files need not exist: nothing loads them).
std::vector<std::string> BuildWithLevels(int levels) {
  std::vector<std::string> paths{"Assets/Scenes/TitleScene.scene", HomePath};
  // Level numbers start at 1, after the two other scenes: 17 levels give 19 paths.
  for (int i = 1; i <= levels; ++i) paths.push_back("Assets/Scenes/Levels/Level_" + std::to_string(i) + ".scene");
  return paths;
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  // The search goes on one character after a hit, so overlapping hits count too: "aa" is in "aaa"
  // twice.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

/// The line logged after "已通关数": the count the list was built with.
std::string CountLine(const engine::Log::Capture& cap) {
  const auto& lines = cap.Lines();
  // The bound keeps the line after the heading in range and also holds for an empty capture. The
  // first heading wins, which is the first build of the list since the capture began.
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].level == LogLevel::Info && lines[i].text == "已通关数") return lines[i + 1].text;
  return "(none)";
}

class HomeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override {
    // The game ends while the sink is still attached; the sink is then taken off before `trace`,
    // which it points at, goes with the fixture.
    run.reset();
    engine::Trace::SetMemorySink(nullptr);
  }

  /// A fresh game, booted but not yet past its first frame: preferences set now are what the
  /// persistent services find when they are created.
  void Restart() {
    // The old game goes before the new one is built; assigning alone would create the second while
    // the first still lived.
    run.reset();
    run = std::make_unique<test::TestApp>(true);
    trace.clear();
    engine::Trace::SetMemorySink(&trace);
  }
  test::TestApp& app() { return *run; }

  /// Enters the home scene with `levels` levels in the build and waits for its first frame.
  HomeManager* Open(int levels = 10) {
    app().Frame();  // the title scene and its persistent services
    // Set between the first frame and entering home, because the home scene builds its list from
    // the number of levels in the build as it starts.
    engine::SceneManager::Get().SetBuildList(BuildWithLevels(levels));
    EXPECT_TRUE(app().GoTo(HomePath));
    app().Frame();
    return HomeManager::Instance.Get();
  }

  SceneObject* Content() { return app().Find("HomeCanvas/Panel/Scroll View/Viewport/Content"); }
  engine::UIScrollView* Scroll() { return app().Find("HomeCanvas/Panel/Scroll View")->Get<engine::UIScrollView>(); }
  std::string PageNumber() { return app().Find("HomeCanvas/Panel/PageDots/NumText/Text")->Get<engine::UIText>()->text; }
  /// "1" for a shown dot, "0" for a hidden one, "-" for a missing one.
  std::string Dots() {
    std::string s;
    for (const char* d : {"Dot1", "Dot2", "Dot3", "Dot4"}) {
      SceneObject* dot = app().Find(std::string("HomeCanvas/Panel/PageDots/") + d);
      s += !dot ? '-' : dot->IsShown() ? '1' : '0';
    }
    return s;
  }
  bool Shown(const std::string& path) {
    SceneObject* o = app().Find(path);
    return o && o->IsShownInTree();
  }
  bool On(const std::string& path) {
    SceneObject* o = app().Find(path);
    return o && o->IsShown();
  }
  std::vector<LevelButton*> Buttons() {
    std::vector<LevelButton*> out;
    Content()->CollectInTree(out, true);
    return out;
  }
  void Tap(const std::string& path) {
    float x = 0, y = 0;
    ASSERT_TRUE(app().ScreenCentre(path, x, y)) << path;
    app().Tap(x, y);
  }
  /// A press and release where no element takes it (bottom-left corner, beside the page dots),
  /// and the frame after it, in which the list notices the release.
  void PressAndRelease() {
    app().Tap(5, 60);
    app().Frame();
  }
  std::string UiText(const std::string& path) { return app().Find(path)->Get<engine::UIText>()->text; }
  /// Opens the list of languages from the settings panel and taps a language not in use.
  void ChooseLanguage(const std::string& language) {
    Tap(std::string(Panel) + "/Language/Choice");
    Tap(std::string(Panel) + "/Language/" + language + "/Unselect");
  }

  std::string trace;
  std::unique_ptr<test::TestApp> run;
};

// ---- the level list --------------------------------------------------------------------------

struct UnlockCase {
  const char* name;
  // `storedCount` and `storedList` go into the preferences; the sets and `loadedCount` are what
  // the home scene must make of them.
  int storedCount;
  const char* storedList;  // nullptr: the list that goes with the count
  std::set<int> passed;
  std::set<int> unlocked;
  // The count after the manager has brought it into line with the stored list and the number of
  // levels.
  int loadedCount;
};

// A level is open if it was passed or is the one after the corrected count. With count 2 and list
// "1,2,5" the count becomes 5, so 6 opens while 3 and 4 stay locked. With 40 stored and 10 levels
// it becomes 10, and no eleventh button appears.
TEST_F(HomeManagerTest, UnlocksThePassedLevelsAndTheOneAfterTheCount) {
  const std::vector<UnlockCase> cases = {
      {"nothing passed", 0, nullptr, {}, {1}, 0},
      {"gaps raise the count to the highest passed", 2, "1,2,5", {1, 2, 5}, {1, 2, 5, 6}, 5},
      {"a count above the levels is lowered",
       40,
       nullptr,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       10},
  };
  for (const UnlockCase& c : cases) {
    Restart();
    SCOPED_TRACE(c.name);
    // The count goes in first so that a case with its own list replaces the one that goes with the
    // count.
    SaveManager::SetPassedLevelCount(c.storedCount);
    if (c.storedList) engine::Preferences::Shared().SetText("PassedLevelList", c.storedList);
    // The capture has to start before the scene opens, as the count is logged while the list is
    // built.
    engine::Log::Capture cap;
    HomeManager* home = Open(10);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->LoadedPassedLevelCount(), c.loadedCount);
    EXPECT_EQ(CountLine(cap), std::to_string(c.loadedCount));

    std::set<int> passed, unlocked;
    std::vector<int> order;
    for (LevelButton* b : Buttons()) {
      order.push_back(b->LevelIndex());
      if (b->passIcon->IsShown()) passed.insert(b->LevelIndex());
      if (b->IsUnlocked()) unlocked.insert(b->LevelIndex());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(passed, c.passed);
    EXPECT_EQ(unlocked, c.unlocked);
  }
}

TEST_F(HomeManagerTest, RebuildsOnlyWhenTheStoredCountRose) {
  SaveManager::SetPassedLevelCount(2);
  HomeManager* home = Open(10);
  ASSERT_NE(home, nullptr);
  // Begins after the first build. A build logs the heading once, so the number of headings is the
  // number of rebuilds.
  engine::Log::Capture cap;
  home->RefreshLevelListIfPassedLevelIncreased();
  EXPECT_EQ(cap.Count(LogLevel::Info, "已通关数"), 0);

  SaveManager::SavePassedLevelIfGreater(3);
  home->RefreshLevelListIfPassedLevelIncreased();
  EXPECT_EQ(cap.Count(LogLevel::Info, "已通关数"), 1);
  EXPECT_TRUE(Buttons()[3]->IsUnlocked());  // level 4 opens
  EXPECT_EQ(Content()->ChildCount(), 1);    // the old page left at once
  home->RefreshLevelListIfPassedLevelIncreased();
  EXPECT_EQ(cap.Count(LogLevel::Info, "已通关数"), 1);

  // Above the number of levels the build is clamped but the test is not: every call rebuilds.
  SaveManager::SetPassedLevelCount(12);
  home->RefreshLevelListIfPassedLevelIncreased();
  home->RefreshLevelListIfPassedLevelIncreased();
  // The stored 12 stays above the loaded 10 after a build, so both calls rebuild: 1 + 2 = 3
  // headings.
  EXPECT_EQ(cap.Count(LogLevel::Info, "已通关数"), 3);
  EXPECT_EQ(home->LoadedPassedLevelCount(), 10);
}

TEST_F(HomeManagerTest, PutsSixteenLevelsOnAPage) {
  struct Case {
    int levels;
    std::vector<int> perPage;
  };
  for (const Case& c : std::vector<Case>{{0, {}}, {16, {16}}, {17, {16, 1}}, {33, {16, 16, 1}}}) {
    Restart();
    SCOPED_TRACE(c.levels);
    HomeManager* home = Open(c.levels);
    ASSERT_NE(home, nullptr);
    SceneObject* content = Content();
    ASSERT_EQ(content->ChildCount(), static_cast<int>(c.perPage.size()));
    EXPECT_EQ(home->PageCount(), static_cast<int>(c.perPage.size()));
    int first = 1;
    for (int p = 0; p < content->ChildCount(); ++p) {
      std::vector<LevelButton*> onPage;
      content->Child(p)->CollectInTree(onPage, true);
      ASSERT_EQ(static_cast<int>(onPage.size()), c.perPage[p]);
      EXPECT_EQ(onPage.front()->LevelIndex(), first);
      first += c.perPage[p];
    }
    // Nothing passed: the list stands on the first page, that of level 1; with no level at all it
    // shows page 1 and no dot.
    int pages = static_cast<int>(c.perPage.size());
    EXPECT_EQ(home->CurrentPage(), 0);
    EXPECT_EQ(PageNumber(), "1");
    if (pages < 2) {
      EXPECT_EQ(Dots(), "0000");
    }
    if (pages == 0) continue;

    // Pages side by side, one viewport wide each.
    float viewport = app().Find("HomeCanvas/Panel/Scroll View/Viewport")->Get<engine::UIRect>()->Width();
    ASSERT_GT(viewport, 0);
    EXPECT_FLOAT_EQ(content->Get<engine::UIRect>()->Width(), viewport * pages);
    for (int p = 0; p < pages; ++p) EXPECT_FLOAT_EQ(content->Child(p)->Get<engine::UIRect>()->Width(), viewport);
    EXPECT_FLOAT_EQ(Scroll()->ScrollFraction(), 0.0f);
  }
}

TEST_F(HomeManagerTest, OpensOnThePageOfTheNextLevelToPlay) {
  struct Case {
    const char* name;
    int levels;
    int passedCount;
    const char* passedList;  // nullptr: the list that goes with the count
    int page;                // 1-based, as the indicator and the trace show it
  };
  // With sixteen levels or fewer there is one page: it is also the last, as the list always opened.
  const std::vector<Case> cases = {
      {"10 levels, a new player", 10, 0, nullptr, 1},
      {"10 levels, after level 1", 10, 1, nullptr, 1},
      {"10 levels, all passed", 10, 10, nullptr, 1},
      {"20 levels, a new player", 20, 0, nullptr, 1},
      {"20 levels, after level 1", 20, 1, nullptr, 1},
      {"20 levels, after level 15", 20, 15, nullptr, 1},
      {"20 levels, after level 16", 20, 16, nullptr, 2},
      {"20 levels, after level 17", 20, 17, nullptr, 2},
      {"20 levels, all passed", 20, 20, nullptr, 2},
      {"20 levels, a count above the levels", 20, 40, nullptr, 2},
      {"20 levels, level 3 skipped past on the first page", 20, 18, "1,2,18", 1},
      {"33 levels, after level 20", 33, 20, nullptr, 2},
      {"33 levels, all passed", 33, 33, nullptr, 3},
  };
  for (const Case& c : cases) {
    Restart();
    SCOPED_TRACE(c.name);
    SaveManager::SetPassedLevelCount(c.passedCount);
    if (c.passedList) engine::Preferences::Shared().SetText("PassedLevelList", c.passedList);
    HomeManager* home = Open(c.levels);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->CurrentPage() + 1, c.page);
    EXPECT_FALSE(home->IsSnapping());
    EXPECT_EQ(PageNumber(), std::to_string(c.page));
    const int pages = home->PageCount();
    EXPECT_FLOAT_EQ(Scroll()->ScrollFraction(), pages > 1 ? (c.page - 1) / static_cast<float>(pages - 1) : 0.0f);
    EXPECT_NE(trace.find("\"page\":" + std::to_string(c.page) + ",\"pages\":" + std::to_string(pages) + "}"),
              std::string::npos)
        << trace;
    // The page shown holds the level just passed and the one after it, unless a page ends between them.
    std::vector<LevelButton*> onPage;
    Content()->Child(c.page - 1)->CollectInTree(onPage, true);
    std::set<int> shown;
    for (LevelButton* b : onPage) shown.insert(b->LevelIndex());
    const int last = std::min(c.passedCount, c.levels), next = last + 1;
    const bool apart = last > 0 && next <= c.levels && (last - 1) / 16 != (next - 1) / 16;
    if (!c.passedList && next <= c.levels) {
      EXPECT_TRUE(shown.count(next)) << "the next level is not on the page shown";
    }
    if (!c.passedList && last > 0 && !apart) {
      EXPECT_TRUE(shown.count(last)) << "the level just passed is not on the page shown";
    }
  }
}

TEST_F(HomeManagerTest, DotsTellWhetherPagesLieBeforeOrAfter) {
  struct Case {
    int pages, page;
    const char* dots;
  };
  // Dot2 is lit when a page lies before the current one and Dot3 when one lies after. Dot1 joins
  // in on the last page if at least two lie before it, and Dot4 on the first page if at least two
  // lie after it; so page 1 of 4 gives "0110", not "0111".
  const std::vector<Case> cases = {
      {1, 0, "0000"}, {2, 0, "0010"}, {2, 1, "0100"}, {3, 0, "0011"}, {3, 1, "0110"},
      {3, 2, "1100"}, {4, 0, "0011"}, {4, 1, "0110"}, {4, 2, "0110"}, {4, 3, "1100"},
  };
  for (const Case& c : cases) {
    Restart();
    SCOPED_TRACE(std::to_string(c.pages) + " pages, page " + std::to_string(c.page));
    HomeManager* home = Open(c.pages * HomeManager::MaxLevelCountPerList);
    ASSERT_NE(home, nullptr);
    // Counted from 0, page p of n stands at p / (n − 1), so page 1 of 3 is at 0.5. A single page
    // would divide by zero and is left alone.
    if (c.pages > 1) Scroll()->SetScrollFraction(static_cast<float>(c.page) / (c.pages - 1));
    PressAndRelease();
    app().Frame(60);
    EXPECT_EQ(home->CurrentPage(), c.page);
    EXPECT_EQ(PageNumber(), std::to_string(c.page + 1));
    EXPECT_EQ(Dots(), std::string(c.dots));
  }
}

TEST_F(HomeManagerTest, GlidesToTheNearestPageOnRelease) {
  struct Case {
    int pages;
    float position;
    int page;
  };
  // Exact halves go to the even page.
  const std::vector<Case> cases = {
      {3, 0.25f, 0},  {3, 0.75f, 2},  {3, 0.3f, 1},   {3, 0.7f, 1},   {3, 0.0f, 0},
      {5, 0.375f, 2}, {5, 0.625f, 2}, {5, 0.875f, 4}, {5, 0.125f, 0}, {2, 0.5f, 0},
  };
  for (const Case& c : cases) {
    Restart();
    SCOPED_TRACE(std::to_string(c.pages) + " pages at " + std::to_string(c.position));
    HomeManager* home = Open(c.pages * HomeManager::MaxLevelCountPerList);
    ASSERT_NE(home, nullptr);
    // The trace tells automation where the list rests: for a new player on the first page as it opens.
    auto rests = [&](int page) {
      return "\"page\":" + std::to_string(page) + ",\"pages\":" + std::to_string(c.pages) + "}";
    };
    EXPECT_EQ(CountOf(trace, "\"event\":\"home_page\""), 1) << trace;
    EXPECT_NE(trace.find(rests(1)), std::string::npos) << trace;
    Scroll()->SetScrollFraction(c.position);
    app().Touch(InputEvent::Type::TouchDown, 5, 60);
    app().Frame();
    EXPECT_FALSE(home->IsSnapping());
    app().Touch(InputEvent::Type::TouchUp, 5, 60);
    app().Frame(2);
    EXPECT_EQ(home->TargetPage(), c.page);
    float target = static_cast<float>(c.page) / (c.pages - 1);
    if (c.position != target) {
      // A glide, not a jump.
      EXPECT_TRUE(home->IsSnapping());
      EXPECT_NE(Scroll()->ScrollFraction(), target);
    }
    ASSERT_TRUE(app().FramesUntil([&] { return !home->IsSnapping(); }, 300));
    EXPECT_FLOAT_EQ(Scroll()->ScrollFraction(), target);
    EXPECT_EQ(Scroll()->Velocity().x, 0);
    EXPECT_EQ(home->CurrentPage(), c.page);
    EXPECT_EQ(PageNumber(), std::to_string(c.page + 1));
    ASSERT_EQ(CountOf(trace, "\"event\":\"home_page\""), 2) << trace;
    // ... and, once a glide ends, on the page it came to.
    const size_t last = trace.rfind("\"event\":\"home_page\"");
    const std::string line = trace.substr(last, trace.find('\n', last) - last);
    EXPECT_NE(line.find(rests(c.page + 1)), std::string::npos) << line;
  }
}

// A swipe from one end of the float range to the other in a frame (a replay may hold one) must
// leave the list whole: finite rectangles, and it still takes swipes.
TEST_F(HomeManagerTest, AFlingAcrossTheWholeNumberRangeLeavesTheListWholeAndWorking) {
  HomeManager* home = Open(3 * HomeManager::MaxLevelCountPerList);
  ASSERT_NE(home, nullptr);
  float x = 0, y = 0;
  ASSERT_TRUE(app().ScreenCentre("HomeCanvas/Panel/Scroll View/Viewport", x, y));
  app().Touch(InputEvent::Type::TouchDown, x, y);
  app().Frame();
  for (float to : {-3e38f, 3e38f}) {
    app().Touch(InputEvent::Type::TouchMove, to, y);
    app().Frame();
  }
  app().Touch(InputEvent::Type::TouchUp, 3e38f, y);
  app().Frame(2);
  ASSERT_TRUE(app().FramesUntil([&] { return !home->IsSnapping(); }, 600));
  EXPECT_TRUE(std::isfinite(Scroll()->ScrollFraction()));
  for (LevelButton* b : Buttons()) {
    std::optional<engine::Rect> r = engine::TreeDump::ReportOf(*b->Owner()).rect;
    ASSERT_TRUE(r);
    EXPECT_TRUE(std::isfinite(r->x) && std::isfinite(r->y) && std::isfinite(r->width) && std::isfinite(r->height))
        << "level " << b->LevelIndex() << " at " << r->x << ", " << r->y;
  }
  const int page = home->CurrentPage();
  const float toward = page > 0 ? 1 : -1;  // a swipe to the right shows the page before
  app().Touch(InputEvent::Type::TouchDown, x - toward * 150, y);
  app().Frame();
  for (int i = 1; i <= 10; ++i) {
    app().Touch(InputEvent::Type::TouchMove, x - toward * 150 + toward * 30 * i, y);
    app().Frame();
  }
  app().Touch(InputEvent::Type::TouchUp, x + toward * 150, y);
  app().Frame(2);
  ASSERT_TRUE(app().FramesUntil([&] { return !home->IsSnapping(); }, 600));
  EXPECT_EQ(home->CurrentPage(), page - static_cast<int>(toward)) << "the list takes swipes again";
}

TEST_F(HomeManagerTest, PressEndsAGlideAndTapsOnTheOpenPanelStartOne) {
  HomeManager* home = Open(33);
  ASSERT_NE(home, nullptr);
  // 0.2 × 2 = 0.4 is nearest to page 0, and the glide moves towards it, so the place where the
  // press stops it still leads there on release.
  Scroll()->SetScrollFraction(0.2f);
  PressAndRelease();
  ASSERT_TRUE(home->IsSnapping());
  app().Touch(InputEvent::Type::TouchDown, 5, 60);
  app().Frame();
  EXPECT_FALSE(home->IsSnapping());
  float held = Scroll()->ScrollFraction();
  app().Frame(10);
  // The press stops the list where it is for as long as the finger stays down; the release starts
  // a new glide.
  EXPECT_FLOAT_EQ(Scroll()->ScrollFraction(), held);
  app().Touch(InputEvent::Type::TouchUp, 5, 60);
  ASSERT_TRUE(app().FramesUntil([&] { return !home->IsSnapping(); }, 300));
  EXPECT_EQ(home->CurrentPage(), 0);

  // The settings panel over the list does not stop the paging.
  Tap("HomeCanvas/Panel/SettingButton");
  ASSERT_TRUE(Shown("HomeCanvas/SettingPanel"));
  // 0.9 × 2 = 1.8, so page 2 is nearest.
  Scroll()->SetScrollFraction(0.9f);
  Tap(std::string(Panel) + "/Text");
  app().Frame();
  ASSERT_TRUE(home->IsSnapping());
  ASSERT_TRUE(app().FramesUntil([&] { return !home->IsSnapping(); }, 300));
  EXPECT_EQ(home->CurrentPage(), 2);
  EXPECT_FLOAT_EQ(Scroll()->ScrollFraction(), 1.0f);
}

TEST_F(HomeManagerTest, LivesAsLongAsTheHomeScene) {
  HomeManager* home = Open();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(HomeManager::Instance == home);
  ASSERT_TRUE(app().GoTo("Assets/Scenes/TitleScene.scene"));
  app().Frame();
  // The reference must turn empty with the scene, not keep pointing at the destroyed manager.
  EXPECT_FALSE(HomeManager::Instance);
}

// ---- set-up faults ---------------------------------------------------------------------------

/// A second manager created in the live home scene, which the test has changed first.
HomeManager* CreateAgain(test::TestApp& app) {
  // Set-up runs inside the copying, so the callers can count its errors as soon as this returns.
  // The first manager stays in the scene beside the copy.
  SceneObject* copy = SceneObject::Copy(*app.Find("HomeManager"), nullptr);
  return copy->Get<HomeManager>();
}

TEST_F(HomeManagerTest, StopsWhenTheListLayoutIsMissing) {
  struct Case {
    const char* path;
    const char* error;
  };
  // Parts are found by name. Viewport and Content are looked up together, so either one missing
  // gives the same message.
  const std::vector<Case> cases = {
      {"HomeCanvas", "HomeManager cannot find HomeCanvas in current scene."},
      {"HomeCanvas/Panel", "HomeManager cannot find Panel under HomeCanvas."},
      {"HomeCanvas/Panel/Scroll View", "HomeManager cannot find Scroll View under Panel."},
      {"HomeCanvas/Panel/Scroll View/Viewport", "HomeManager cannot find Viewport/Content under Scroll View."},
      {"HomeCanvas/Panel/Scroll View/Viewport/Content", "HomeManager cannot find Viewport/Content under Scroll View."},
  };
  for (const Case& c : cases) {
    Restart();
    SCOPED_TRACE(c.path);
    ASSERT_NE(Open(), nullptr);
    // Renaming hides a part from the lookup and leaves all else in the scene as it was.
    app().Find(c.path)->SetName("Renamed");
    engine::Log::Capture cap;
    HomeManager* broken = CreateAgain(app());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    EXPECT_TRUE(cap.Has(LogLevel::Error, c.error));
    EXPECT_FALSE(broken->Enabled());
    // The newest manager takes over Instance even when it has switched itself off.
    EXPECT_TRUE(HomeManager::Instance == broken);
    app().Frame(3);
    EXPECT_FALSE(cap.Has(LogLevel::Info, "已通关数"));  // no first frame, no list
  }
}

TEST_F(HomeManagerTest, NamesEachMissingPartOnceAndCarriesOn) {
  SaveManager::SetPassedLevelCount(16);  // the list opens on its second page, where Dot2 shows
  ASSERT_NE(Open(17), nullptr);
  app().Find("HomeCanvas/Panel/PageDots/Dot3")->SetName("Gone");
  app().Find("HomeCanvas/Panel/SettingButton")->SetName("Gone");
  app().Find(std::string(Panel) + "/Shake")->SetName("Gone");
  app().Find(std::string(Panel) + "/Language/English")->SetName("Gone");
  SceneObject* soundOff = app().Find(std::string(Panel) + "/Sound/OffBtn");
  SceneObject::Destroy(soundOff->Get<engine::UIButton>());
  app().Frame();

  engine::Log::Capture cap;
  HomeManager* again = CreateAgain(app());
  const std::vector<std::string> expected = {
      "HomeManager cannot find Dot3 under PageDots.",
      "HomeManager cannot find SettingButton under Panel.",
      "HomeManager cannot find Shake under BgImage.",
      "HomeManager cannot find English under Language.",
      "HomeManager cannot find a UI button on HomeCanvas/SettingPanel/BgImage/Sound/OffBtn.",
  };
  for (const std::string& line : expected) EXPECT_EQ(cap.Count(LogLevel::Error, line), 1) << line;
  EXPECT_EQ(cap.Count(LogLevel::Error), static_cast<int>(expected.size()));
  EXPECT_TRUE(again->Enabled());

  // The rest works: the list is built with its dots, the switches still react.
  app().Frame(2);
  EXPECT_EQ(again->PageCount(), 2);
  EXPECT_EQ(Dots(), "01-0");
  app().Find("HomeCanvas/SettingPanel")->SetShown(true);
  app().Frame();
  Tap(std::string(Panel) + "/Sound/OnBtn");
  EXPECT_FALSE(SaveManager::IsSoundEnabled());
  EXPECT_EQ(cap.Count(LogLevel::Error), static_cast<int>(expected.size()));
}

// ---- settings and music ----------------------------------------------------------------------

TEST_F(HomeManagerTest, ShowsTheStoredSettingsAtStart) {
  struct Case {
    const char* name;
    bool sound, shake;
    const char* language;
    bool english;
  };
  const std::vector<Case> cases = {
      {"defaults", true, true, nullptr, false},
      {"sound off", false, true, "zh", false},
      {"vibration off", true, false, "en", true},
      {"unknown language", true, true, "eo", false},
  };
  for (const Case& c : cases) {
    Restart();
    SCOPED_TRACE(c.name);
    if (!c.sound) SaveManager::SetSoundEnabled(false);
    if (!c.shake) SaveManager::SetShakeEnabled(false);
    if (c.language) SaveManager::SetLanguage(c.language);
    trace.clear();
    HomeManager* home = Open();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(Shown("HomeCanvas/SettingPanel"));
    const std::string p = Panel;
    EXPECT_EQ(On(p + "/Sound/OnBtn"), c.sound);
    EXPECT_EQ(On(p + "/Sound/OffBtn"), !c.sound);
    EXPECT_EQ(On(p + "/Shake/OnBtn"), c.shake);
    EXPECT_EQ(On(p + "/Shake/OffBtn"), !c.shake);
    EXPECT_EQ(On(p + "/Language/China/Select"), !c.english);
    EXPECT_EQ(On(p + "/Language/China/Unselect"), c.english);
    EXPECT_EQ(On(p + "/Language/English/Select"), c.english);
    EXPECT_EQ(On(p + "/Language/English/Unselect"), !c.english);
    EXPECT_EQ(UiText("HomeCanvas/Title/Text"), c.english ? "Riddlebox" : "谜题盒子");

    engine::SoundSource* music = home->bgMusicAudioSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_FALSE(music->playOnCreate);
    EXPECT_EQ(music->positional, 0.0f);
    EXPECT_EQ(music->IsPlaying(), c.sound);
    EXPECT_EQ(CountOf(trace, "\"loop_start\""), c.sound ? 1 : 0);
    if (c.sound) {
      EXPECT_NE(trace.find("home_music.wav"), std::string::npos);
    }
  }
}

TEST_F(HomeManagerTest, SoundSwitchStopsAndRestartsTheMusic) {
  HomeManager* home = Open();
  ASSERT_NE(home, nullptr);
  engine::SoundSource* music = home->bgMusicAudioSource.Get();
  ASSERT_TRUE(music->IsPlaying());
  Tap("HomeCanvas/Panel/SettingButton");
  ASSERT_TRUE(Shown(Panel));

  trace.clear();
  Tap(std::string(Panel) + "/Sound/OnBtn");
  EXPECT_FALSE(SaveManager::IsSoundEnabled());
  EXPECT_FALSE(home->SoundEnabled());
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(CountOf(trace, "\"loop_stop\""), 1);
  EXPECT_EQ(CountOf(trace, "\"sound\""), 1);  // the tap that turns sound off still clicks
  EXPECT_FALSE(Shown(std::string(Panel) + "/Sound/OnBtn"));
  EXPECT_TRUE(Shown(std::string(Panel) + "/Sound/OffBtn"));

  trace.clear();
  Tap(std::string(Panel) + "/Sound/OffBtn");
  EXPECT_TRUE(SaveManager::IsSoundEnabled());
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(CountOf(trace, "\"loop_start\""), 1);  // from the beginning
  EXPECT_EQ(CountOf(trace, "\"sound\""), 0);       // the tap that turns it on is silent
  EXPECT_TRUE(Shown(std::string(Panel) + "/Sound/OnBtn"));
  EXPECT_FALSE(Shown(std::string(Panel) + "/Sound/OffBtn"));

  Tap(std::string(Panel) + "/CloseButton");
  EXPECT_FALSE(Shown("HomeCanvas/SettingPanel"));
}

TEST_F(HomeManagerTest, VibrationSwitchNeverTouchesTheMusic) {
  HomeManager* home = Open();
  ASSERT_NE(home, nullptr);
  Tap("HomeCanvas/Panel/SettingButton");
  // The music began when the scene opened; clearing here keeps that loop_start out of the zero
  // expected below.
  trace.clear();
  Tap(std::string(Panel) + "/Shake/OnBtn");
  EXPECT_FALSE(SaveManager::IsShakeEnabled());
  EXPECT_FALSE(home->ShakeEnabled());
  EXPECT_TRUE(Shown(std::string(Panel) + "/Shake/OffBtn"));
  Tap(std::string(Panel) + "/Shake/OffBtn");
  EXPECT_TRUE(SaveManager::IsShakeEnabled());
  EXPECT_TRUE(Shown(std::string(Panel) + "/Shake/OnBtn"));
  EXPECT_TRUE(home->bgMusicAudioSource->IsPlaying());
  EXPECT_EQ(CountOf(trace, "\"loop_start\""), 0);
  EXPECT_EQ(CountOf(trace, "\"loop_stop\""), 0);
}

TEST_F(HomeManagerTest, LanguageChoiceReachesHiddenTextsWithoutALanguageManager) {
  app().Frame();
  ASSERT_TRUE(game::LanguageManager::Instance);
  SceneObject::Destroy(game::LanguageManager::Instance->Owner());
  app().Frame();
  ASSERT_FALSE(game::LanguageManager::Instance);

  HomeManager* home = Open();
  ASSERT_NE(home, nullptr);
  Tap("HomeCanvas/Panel/SettingButton");
  app().Find("HomeCanvas/Title")->SetShown(false);
  ChooseLanguage("English");
  EXPECT_EQ(SaveManager::GetLanguage(), "en");
  EXPECT_EQ(home->CurrentLanguage(), "en");
  EXPECT_EQ(UiText("HomeCanvas/Title/Text"), "Riddlebox");  // still hidden
  EXPECT_EQ(UiText(std::string(Panel) + "/Text"), "Settings");
  EXPECT_EQ(UiText(std::string(Panel) + "/Shake/Name"), "Vibration");
  EXPECT_EQ(UiText(std::string(Panel) + "/Motion/Name"), "Reduce motion");
  EXPECT_TRUE(On(std::string(Panel) + "/Language/English/Select"));
  EXPECT_TRUE(On(std::string(Panel) + "/Language/China/Unselect"));

  ChooseLanguage("China");
  EXPECT_EQ(SaveManager::GetLanguage(), "zh");
  EXPECT_EQ(UiText("HomeCanvas/Title/Text"), "谜题盒子");
  EXPECT_EQ(UiText(std::string(Panel) + "/Text"), "设置");
}

TEST_F(HomeManagerTest, OnlyTheLanguageNotChosenReacts) {
  HomeManager* home = Open();
  ASSERT_NE(home, nullptr);
  Tap("HomeCanvas/Panel/SettingButton");
  for (const char* language : {"China", "English"}) {
    SceneObject* select = app().Find(std::string(Panel) + "/Language/" + language + "/Select");
    auto* button = select->Get<engine::UIButton>();
    EXPECT_TRUE(!button || button->onTap.Count() == 0) << language;
  }
  Tap(std::string(Panel) + "/Language/Choice");
  trace.clear();
  Tap(std::string(Panel) + "/Language/China/Select");
  EXPECT_EQ(SaveManager::GetLanguage(), "zh");
  EXPECT_EQ(CountOf(trace, "\"sound\""), 0);
  EXPECT_TRUE(home->IsLanguageListOpen());  // a tap on the language in use changes nothing

  Tap(std::string(Panel) + "/Language/English/Unselect");
  ASSERT_EQ(SaveManager::GetLanguage(), "en");
  EXPECT_EQ(game::LanguageManager::Instance->currentLanguage, 1);
  EXPECT_EQ(UiText("HomeCanvas/Title/Text"), "Riddlebox");
  Tap(std::string(Panel) + "/Language/Choice");
  Tap(std::string(Panel) + "/Language/English/Select");
  EXPECT_EQ(SaveManager::GetLanguage(), "en");
  EXPECT_EQ(home->CurrentLanguage(), "en");
}

// The list holds every language, each by its own name in the face of its own script whatever
// the language in use; a tap on a choice chooses it, stores it as written and shows it on the
// row; only the one chosen is shown chosen.
TEST_F(HomeManagerTest, TheListOfLanguagesHoldsAllTenEachInItsOwnNameAndFace) {
  HomeManager* home = Open();
  ASSERT_NE(home, nullptr);
  Tap("HomeCanvas/Panel/SettingButton");
  const std::string row = std::string(Panel) + "/Language";
  auto fontOf = [&](const std::string& path) {
    auto* text = app().Find(path)->Get<engine::UIText>();
    return text && text->font ? text->font->Path() : std::string("(the default)");
  };
  // Chinese, the language at the start, last.
  std::vector<game::LanguageRegistry::Language> order(game::LanguageRegistry::All().begin() + 1,
                                                      game::LanguageRegistry::All().end());
  order.push_back(game::LanguageRegistry::All().front());
  for (const auto& language : order) {
    SCOPED_TRACE(language.code);
    const std::string choice = row + "/" + language.choiceName;
    ASSERT_TRUE(app().Find(choice + "/Unselect")) << "no row " << choice;
    for (const char* state : {"/Select/Text", "/Unselect/Text"}) {
      EXPECT_EQ(UiText(choice + state), language.ownName);
      EXPECT_EQ(fontOf(choice + state), language.nameFont);
    }
    trace.clear();
    ChooseLanguage(language.choiceName);
    EXPECT_EQ(SaveManager::GetLanguage(), language.code);
    EXPECT_FALSE(home->IsLanguageListOpen());
    EXPECT_EQ(UiText(row + "/Choice/Text"), language.ownName);
    EXPECT_EQ(fontOf(row + "/Choice/Text"), language.nameFont);
    for (const auto& other : game::LanguageRegistry::All()) {
      const bool chosen = other.code == std::string(language.code);
      EXPECT_EQ(On(row + "/" + other.choiceName + "/Select"), chosen) << other.code;
      EXPECT_EQ(On(row + "/" + other.choiceName + "/Unselect"), !chosen) << other.code;
    }
  }
}

TEST_F(HomeManagerTest, TheLanguageRowShowsTheLanguageInUseAndOpensTheList) {
  HomeManager* home = Open();
  ASSERT_NE(home, nullptr);
  Tap("HomeCanvas/Panel/SettingButton");
  const std::string row = std::string(Panel) + "/Language";
  EXPECT_EQ(UiText(row + "/Choice/Text"), "简体中文");
  EXPECT_FALSE(Shown(row + "/List"));
  EXPECT_FALSE(Shown(row + "/English/Unselect"));

  // Opened, the list lies over the panel and takes the taps meant for what is under it.
  trace.clear();
  Tap(row + "/Choice");
  EXPECT_TRUE(home->IsLanguageListOpen());
  EXPECT_TRUE(Shown(row + "/English/Unselect"));
  EXPECT_EQ(CountOf(trace, "\"sound\""), 1);
  // A tap on the card, which lies over the panel's rows, reaches nothing under it.
  Tap(row + "/List/Card/Text");
  EXPECT_TRUE(SaveManager::IsSoundEnabled());
  EXPECT_TRUE(home->IsLanguageListOpen());
  EXPECT_EQ(SaveManager::GetLanguage(), "zh");

  // Closed by its button, by the back key (which leaves the panel open), and by a choice.
  Tap(row + "/List/Card/CloseButton");
  EXPECT_FALSE(home->IsLanguageListOpen());
  EXPECT_TRUE(Shown(Panel));
  Tap(row + "/Choice");
  EXPECT_TRUE(home->HandleBackKey());
  EXPECT_FALSE(home->IsLanguageListOpen());
  EXPECT_TRUE(Shown(Panel));
  ChooseLanguage("English");
  EXPECT_FALSE(home->IsLanguageListOpen());
  EXPECT_EQ(UiText(row + "/Choice/Text"), "English");  // each language by its own name
  EXPECT_TRUE(home->HandleBackKey());
  EXPECT_FALSE(Shown("HomeCanvas/SettingPanel"));
}

// The settings beyond the first three: each row shows what is stored, a tap turns it the
// other way, stores it at once (a restart finds it) and clicks first.
TEST_F(HomeManagerTest, EachNewSwitchShowsStoresAndKeepsItsSetting) {
  struct Case {
    const char* row;
    bool (*stored)();
    void (*store)(bool);
    bool byDefault;
  };
  const Case cases[] = {
      {"Music", &SaveManager::IsMusicEnabled, &SaveManager::SetMusicEnabled, true},
      {"Effects", &SaveManager::IsEffectsEnabled, &SaveManager::SetEffectsEnabled, true},
      {"TextSize", &SaveManager::IsLargeText, &SaveManager::SetLargeText, false},
      {"Motion", &SaveManager::IsMotionReduced, &SaveManager::SetMotionReduced, false},
      {"HoldAssist", &SaveManager::IsHoldAssistEnabled, &SaveManager::SetHoldAssistEnabled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Restart();
    ASSERT_TRUE(Open());
    const std::string row = std::string(Panel) + "/" + c.row;
    EXPECT_EQ(c.stored(), c.byDefault);
    EXPECT_EQ(On(row + "/OnBtn"), c.byDefault);
    EXPECT_EQ(On(row + "/OffBtn"), !c.byDefault);
    Tap("HomeCanvas/Panel/SettingButton");
    trace.clear();
    Tap(row + (c.byDefault ? "/OnBtn" : "/OffBtn"));
    EXPECT_EQ(c.stored(), !c.byDefault);
    EXPECT_EQ(On(row + "/OnBtn"), !c.byDefault);
    EXPECT_EQ(CountOf(trace, "\"sound\""), 1);  // the click came before the change
    Tap(row + (c.byDefault ? "/OffBtn" : "/OnBtn"));
    EXPECT_EQ(c.stored(), c.byDefault);
    c.store(!c.byDefault);
    // What is stored is what the next home screen shows.
    ASSERT_TRUE(app().GoTo(HomePath));
    app().Frame();
    EXPECT_EQ(On(row + "/OnBtn"), !c.byDefault);
    EXPECT_EQ(On(row + "/OffBtn"), c.byDefault);
  }
}

TEST_F(HomeManagerTest, MusicStopsAndStartsWithItsSwitchWhileEffectsPlayOn) {
  HomeManager* home = Open();
  ASSERT_NE(home, nullptr);
  engine::SoundSource* music = home->bgMusicAudioSource.Get();
  ASSERT_TRUE(music->IsPlaying());
  Tap("HomeCanvas/Panel/SettingButton");
  trace.clear();
  Tap(std::string(Panel) + "/Music/OnBtn");
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(CountOf(trace, "\"loop_stop\""), 1);
  trace.clear();
  Tap(std::string(Panel) + "/Shake/OnBtn");  // effects still click
  EXPECT_EQ(CountOf(trace, "ui_click.wav"), 1);
  // Sound off and on again keeps the music off: its own switch says so.
  Tap(std::string(Panel) + "/Sound/OnBtn");
  Tap(std::string(Panel) + "/Sound/OffBtn");
  EXPECT_FALSE(music->IsPlaying());
  trace.clear();
  Tap(std::string(Panel) + "/Music/OffBtn");
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(CountOf(trace, "\"loop_start\""), 1);

  // Effects off: the clicks go quiet and the music plays on.
  Tap(std::string(Panel) + "/Effects/OnBtn");
  Tap(std::string(Panel) + "/Shake/OffBtn");
  trace.clear();
  Tap(std::string(Panel) + "/Shake/OnBtn");
  EXPECT_EQ(CountOf(trace, "\"sound\""), 0);
  EXPECT_EQ(CountOf(trace, "\"vibrate\""), 1);  // the tap is still felt
  EXPECT_TRUE(music->IsPlaying());
}

}  // namespace
