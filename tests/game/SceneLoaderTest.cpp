/*
 * Checks how scenes are found, switched and replaced, using small fixture scenes from the test
 * data. The fixture makes those scenes loadable and sets a build list of title, home and ten
 * levels. A switch is spread over frames, so a test first asks for it and then calls SettlesOn,
 * which runs frames until the wanted scene is current and the only one loaded. SceneProbe
 * components in the scenes write their creation and teardown to a shared list, which reveals the
 * order of the hand-over. Refs to objects of the old scene show whether it is really gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/share/manager/SceneLoader.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneManager;
using engine::SceneObject;

// Sits in every fixture scene: notes which scene was active when it was created.
class SceneProbe : public engine::Component {
 public:
  struct Note {
    std::string scene;   // where the probe lives
    std::string active;  // the current scene at that moment
    std::string hook;
  };
  // One list for all probes, which outlives the scenes they sit in. Tests clear it just before the
  // step they want to observe.
  static std::vector<Note>& Notes() {
    static std::vector<Note> notes;
    return notes;
  }

 protected:
  void OnCreate() override { Write("Create"); }
  void OnTeardown() override { Write("Teardown"); }

 private:
  void Write(const char* hook) {
    engine::Scene* active = SceneManager::Get().CurrentScene();
    // Stores the names as strings, because the scenes themselves may be unloaded by the time the
    // notes are read. A missing scene is noted as an empty name.
    Notes().push_back({Owner()->GetScene() ? Owner()->GetScene()->Name() : "", active ? active->Name() : "", hook});
  }
};

constexpr const char* Title = "Assets/Scenes/TitleScene.scene";
constexpr const char* Home = "Assets/Scenes/HomeScene.scene";

std::string Level(int n) { return "Assets/Scenes/Levels/Level_" + std::to_string(n) + ".scene"; }

std::vector<std::string> FixtureBuild() {
  std::vector<std::string> build{Title, Home};
  for (int i = 1; i <= 10; ++i) build.push_back(Level(i));
  return build;
}

class SceneLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type registry outlives a single test, so the probe is registered only the first time.
    if (!engine::TypeRegistry::Get().Find("SceneProbe")) engine::TypeRegistry::Get().Register<SceneProbe>("SceneProbe");
    _oldRoot = engine::AssetStore::Root();
    // The root is changed before the app is created, and the old one is kept for TearDown.
    engine::AssetStore::SetRoot(RIDDLEBOX_TEST_DATA);
    app = std::make_unique<test::TestApp>();
    SceneManager::Get().SetBuildList(FixtureBuild());
    SceneProbe::Notes().clear();
  }
  void TearDown() override {
    // The app goes first, while the test data is still the asset root; only then is the old root
    // restored.
    app.reset();
    engine::AssetStore::SetRoot(_oldRoot);
  }
  static engine::Scene* Active() { return SceneManager::Get().CurrentScene(); }
  // The first root object of the current scene, or null without a scene. Held in a Ref, it tells
  // whether that particular copy of the scene is still alive.
  static SceneObject* Marker() { return Active() ? Active()->Root(0) : nullptr; }
  /// Runs frames until only `path` is loaded and active.
  bool SettlesOn(const std::string& path, int frames = 10) {
    // The count matters as well as the path, since the old and the new scene are loaded side by
    // side during a switch.
    return app->FramesUntil(
        [&] { return Active() && Active()->Path() == path && SceneManager::Get().LoadedSceneCount() == 1; }, frames);
  }

  std::unique_ptr<test::TestApp> app;

 private:
  std::string _oldRoot;
};

TEST_F(SceneLoader, TheLevelNumberIsTheNumberAfterTheLastUnderscore) {
  struct Case {
    const char* name;
    int32_t level;
  };
  // Everything after the last underscore has to be a number: "Level_1_2" gives 2, and leading
  // zeros or a minus sign are read as usual. -1 means no number, which covers a missing
  // underscore, an empty or non-numeric ending and a value too large for 32 bits.
  const Case cases[] = {{"Level_10", 10},          {"Level_007", 7}, {"Level_1_2", 2}, {"Level_0", 0},
                        {"Level_-3", -3},          {"Level_", -1},   {"Level_x", -1},  {"HomeScene", -1},
                        {"Level_99999999999", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(game::SceneLoader::GetLevelNumber(std::string(c.name)), c.level) << c.name;
  // The cast selects the overload that takes a scene; a null scene counts as having no number.
  EXPECT_EQ(game::SceneLoader::GetLevelNumber(static_cast<const engine::Scene*>(nullptr)), -1);
}

TEST_F(SceneLoader, LevelScenePathAndHighestLevelOfTheBuild) {
  EXPECT_EQ(game::SceneLoader::GetLevelScenePath(7), "Assets/Scenes/Levels/Level_7.scene");
  EXPECT_EQ(game::SceneLoader::GetMaxLevelInBuildSettings(), 10);
  // With levels 2 and 5 the answer is 5: the highest number counts, not how many levels there are.
  // Without any level it is 0.
  SceneManager::Get().SetBuildList({Title, Home, Level(2), Level(5)});
  EXPECT_EQ(game::SceneLoader::GetMaxLevelInBuildSettings(), 5);
  SceneManager::Get().SetBuildList({});
  EXPECT_EQ(game::SceneLoader::GetMaxLevelInBuildSettings(), 0);
}

TEST_F(SceneLoader, TheNewSceneWakesUnderTheOldOneThenTakesOverAlone) {
  ASSERT_TRUE(app->GoTo(Level(1)));
  // A second scene beside it, so that "every other" means more than one.
  ASSERT_TRUE(SceneManager::Get().BeginLoad(Title));
  app->Frame();
  ASSERT_EQ(SceneManager::Get().LoadedSceneCount(), 2);
  ASSERT_EQ(Active()->Name(), "Level_1");
  SceneProbe::Notes().clear();

  game::SceneLoader::LoadScene(Home);
  ASSERT_TRUE(SettlesOn(Home));

  std::vector<std::string> creates, destroys;
  for (const SceneProbe::Note& n : SceneProbe::Notes()) {
    if (n.hook == "Create") creates.push_back(n.scene + " under " + n.active);
    if (n.hook == "Teardown") destroys.push_back(n.scene);
  }
  // A single entry shows that the home scene was created once, and the name after "under" that
  // Level_1 was still current at that moment.
  EXPECT_EQ(creates, std::vector<std::string>{"HomeScene under Level_1"});
  // One teardown for Level_1 and one for the title scene; their order is left open.
  EXPECT_EQ(destroys.size(), 2u);
  EXPECT_EQ(SceneManager::Get().FindLoaded(Level(1)), nullptr);
  EXPECT_EQ(SceneManager::Get().FindLoaded(Title), nullptr);
}

TEST_F(SceneLoader, PersistentObjectsSurviveTheSwitch) {
  ASSERT_TRUE(app->GoTo(Level(2)));
  SceneObject* keeper = SceneObject::Create("Keeper");
  keeper->MarkPersistent();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<SceneObject> keeperRef = keeper, markerRef = Marker();
  game::SceneLoader::LoadHomeScene();
  ASSERT_TRUE(SettlesOn(Home));
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(markerRef);
  EXPECT_TRUE(keeper->IsShownInTree());
}

TEST_F(SceneLoader, APathOutsideTheBuildIsRefusedAndTheSceneStays) {
  ASSERT_TRUE(app->GoTo(Home));
  Ref<SceneObject> marker = Marker();
  engine::Log::Capture capture;
  game::SceneLoader::LoadScene("Assets/Scenes/Nowhere.scene");
  app->Frame(3);
  EXPECT_EQ(capture.Count(LogLevel::Error, "SceneLoader failed to load scene: Assets/Scenes/Nowhere.scene"), 1);
  EXPECT_EQ(Active()->Path(), Home);
  EXPECT_EQ(SceneManager::Get().LoadedSceneCount(), 1);
  // The marker being alive shows that this is still the same copy of the home scene, not a
  // reloaded one.
  EXPECT_TRUE(marker);
}

TEST_F(SceneLoader, ReloadCurrentLevelEndsWithOneFreshCopy) {
  ASSERT_TRUE(app->GoTo(Level(4)));
  // The new copy has the same path as the old one, so only this Ref can tell them apart.
  Ref<SceneObject> old = Marker();
  game::SceneLoader::ReloadCurrentLevel(Marker());
  ASSERT_TRUE(SettlesOn(Level(4)));
  // Two more frames would bring out a second copy that was still on its way.
  app->Frame(2);
  EXPECT_EQ(SceneManager::Get().LoadedSceneCount(), 1);
  EXPECT_FALSE(old) << "the old copy is gone";
  ASSERT_NE(Marker(), nullptr);
  EXPECT_EQ(Active()->RootCount(), 1);
}

TEST_F(SceneLoader, LoadNextLevelGoesToTheFollowingLevel) {
  ASSERT_TRUE(app->GoTo(Level(3)));
  engine::Log::Capture capture;
  game::SceneLoader::LoadNextLevel(Marker());
  ASSERT_TRUE(SettlesOn(Level(4)));
  EXPECT_EQ(SceneManager::Get().FindLoaded(Level(3)), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

TEST_F(SceneLoader, LoadNextLevelFromTheHighestLevelWarnsAndGoesHome) {
  ASSERT_TRUE(app->GoTo(Level(10)));
  engine::Log::Capture capture;
  game::SceneLoader::LoadNextLevel(Marker());
  ASSERT_TRUE(SettlesOn(Home));
  ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
  std::string text;
  for (const auto& line : capture.Lines())
    if (line.level == LogLevel::Warning) text = line.text;
  // Taking the last two characters of a shorter text would wrap the start position around and
  // throw.
  ASSERT_GE(text.size(), 2u);
  // From level 10 the next is 11, which the build does not hold; the warning has to end with that
  // number.
  EXPECT_EQ(text.substr(text.size() - 2), "11") << text;
}

TEST_F(SceneLoader, NextOrReloadFromASceneWithoutANumberSaysSo) {
  struct Case {
    const char* name;
    void (*call)(SceneObject*);
  };
  const Case cases[] = {{"LoadNextLevel", &game::SceneLoader::LoadNextLevel},
                        {"ReloadCurrentLevel", &game::SceneLoader::ReloadCurrentLevel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(app->GoTo(Home));
    // The home scene has no level number, and a null object has no scene to ask; both must end in
    // the same error. The cast gives the two list entries one type, which the loop needs.
    for (SceneObject* from : {Marker(), static_cast<SceneObject*>(nullptr)}) {
      engine::Log::Capture capture;
      c.call(from);
      EXPECT_EQ(capture.Count(LogLevel::Error, "SceneLoader cannot get the current level number."), 1);
      // Leaves time for a wrongly started load to replace the home scene before it is checked.
      app->Frame(2);
      EXPECT_EQ(Active()->Path(), Home);
    }
  }
}

}  // namespace
