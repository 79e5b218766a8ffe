// The bot reads the objects themselves rather than a tree dump; what it sees must be what the
// dump shows, field by field, so that the end-to-end tests keep testing what outside tools see.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bot/LevelPlay.h"
#include "bot/PlayerBot.h"
#include "engine/runtime/TreeDump.h"
#include "game/share/manager/SceneLoader.h"
#include "support/TestApp.h"

namespace {
using e2e::PlayerBot;
using e2e::SeenObject;
using Json = nlohmann::json;

/// Empty when `seen` shows what the dump's object shows; else the first difference.
std::string Compare(const SeenObject& seen, const Json& dumped) {
  const std::string at = dumped.value("path", "?") + ": ";
  if (seen.name != dumped.value("name", "") || seen.path != dumped.value("path", "")) return at + "name or path";
  if (seen.shown != dumped.value("activeInHierarchy", false)) return at + "shown";
  if (seen.angle != dumped.value("angle", 0.0f)) return at + "angle";
  if (seen.sprite != dumped.value("sprite", "")) return at + "sprite";
  if (seen.hasText != dumped.contains("text") || (seen.hasText && seen.text != dumped["text"].get<std::string>()))
    return at + "text";
  if (seen.hasRect != dumped.contains("rect")) return at + "rect";
  if (seen.hasRect) {
    const Json& r = dumped["rect"];
    if (seen.x != r[0].get<float>() || seen.y != r[1].get<float>() || seen.width != r[2].get<float>() ||
        seen.height != r[3].get<float>())
      return at + "rect";
  }
  const Json& components = dumped["components"];
  if (seen.components.size() != components.size()) return at + "components";
  for (size_t i = 0; i < components.size(); ++i)
    if (seen.components[i].first != components[i].value("type", "") ||
        seen.components[i].second != components[i].value("enabled", false))
      return at + "component " + std::to_string(i);
  const Json& children = dumped["children"];
  if (seen.children.size() != children.size()) return at + "children";
  for (size_t i = 0; i < children.size(); ++i)
    if (std::string d = Compare(seen.children[i], children[i]); !d.empty()) return d;
  return "";
}

/// Empty when the bot's view of every loaded scene and the persistent objects is the dump's.
std::string CompareWithDump(const PlayerBot& bot) {
  e2e::SceneView view = bot.Look();
  Json dump = Json::parse(engine::TreeDump::Build());
  if (dump["scenes"].size() != static_cast<size_t>(view.LoadedSceneCount())) return "the number of scenes";
  // Every root of the loaded scenes, scene by scene, in the dump's order.
  std::vector<const SeenObject*> roots = view.RootsNamed("");
  size_t next = 0;
  for (const Json& scene : dump["scenes"]) {
    if (scene.value("active", false) && view.CurrentScene() != scene.value("name", "")) return "the active scene";
    for (const Json& object : scene["objects"]) {
      if (next >= roots.size()) return object.value("path", "") + ": not seen";
      if (std::string d = Compare(*roots[next++], object); !d.empty()) return d;
    }
  }
  if (next != roots.size()) return "more roots than the dump shows";
  for (const Json& object : dump["persistent"]) {
    const SeenObject* seen = view.Find(object.value("path", ""));
    if (!seen) return object.value("path", "") + ": not seen";
    if (std::string d = Compare(*seen, object); !d.empty()) return d;
  }
  return "";
}

TEST(PlayerBot, SeesWhatTheTreeDumpShows) {
  test::TestApp app(true);
  PlayerBot bot(app);
  app.Frame(2);
  EXPECT_EQ(CompareWithDump(bot), "") << "title";
  ASSERT_TRUE(bot.StartGame());
  ASSERT_TRUE(bot.OpenSettings());
  EXPECT_EQ(CompareWithDump(bot), "") << "home with its settings";
  ASSERT_TRUE(bot.CloseSettings());
  ASSERT_TRUE(bot.EnterLevel(1));
  ASSERT_TRUE(bot.TapOn("LevelUI/ButtonPanel/QusButton"));
  EXPECT_EQ(CompareWithDump(bot), "") << "level 1 with its question panel";
  ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_2.scene"));
  EXPECT_EQ(CompareWithDump(bot), "") << "level 2: a crooked board";
  ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_9.scene"));
  EXPECT_EQ(CompareWithDump(bot), "") << "level 9: sprites and colliders in the world";
}

// A level's play is found in its test folder: every level of the build list has one, in level
// order, and there is none for a level the game does not have.
TEST(PlayerBot, KnowsAPlayForEveryLevelOfTheBuildList) {
  test::TestApp app(true);
  const int levels = game::SceneLoader::GetMaxLevelInBuildSettings();
  ASSERT_GT(levels, 0);
  ASSERT_EQ(e2e::LevelPlays().size(), static_cast<size_t>(levels));
  for (int level = 1; level <= levels; ++level) {
    const e2e::LevelPlay* play = e2e::PlayOf(level);
    ASSERT_TRUE(play && play->win) << "level " << level;
    EXPECT_EQ(&e2e::LevelPlays()[static_cast<size_t>(level - 1)], play) << "level " << level;
  }
  EXPECT_EQ(e2e::PlayOf(levels + 1), nullptr);
}

}  // namespace
