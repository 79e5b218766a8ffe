// The ten languages through the language manager: each shows its own words and font and is
// stored as written; what is not one of them is Chinese; a catalogue that cannot be read shows
// English; a language whose files a platform still has to fetch waits for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Font.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/LanguageRegistry.h"
#include "game/share/manager/SaveManager.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using game::LanguageManager;
using game::LanguageRegistry;

constexpr const char* Level1 = "Assets/Scenes/Levels/Level_1.scene";
constexpr const char* LevelName = "LevelUI/ButtonPanel/LevelName";
constexpr const char* Hint = "LevelUI/HintTextPanel/BgImage/HintText";

std::string TextAt(test::TestApp& app, const std::string& path) {
  engine::SceneObject* o = app.Find(path);
  auto* text = o ? o->Get<engine::UIText>() : nullptr;
  return text ? text->Text() : "(none at " + path + ")";
}

/// The path of the font the texts without one of their own are drawn with now.
std::string DefaultFont() { return engine::Font::Default()->Path(); }

TEST(LanguageManager, EachLanguageShowsItsOwnWordsInItsOwnFontAndIsStoredAsWritten) {
  struct Case {
    const char* code;
    const char* levelName;
    const char* font;  // empty: the game's own
  };
  const Case cases[] = {
      {"zh", "第 1 关", ""},
      {"en", "Level 1", ""},
      {"ja", "レベル1", "Assets/Fonts/Game-ja.otf"},
      {"ko", "레벨 1", "Assets/Fonts/Game-ko.otf"},
      {"zh-Hant", "第 1 關", "Assets/Fonts/Game-zh-Hant.otf"},
      {"es", "Nivel 1", ""},
      {"fr", "Étape 1", ""},
      {"de", "Level 1", ""},
      {"pt-BR", "Fase 1", ""},
      {"ru", "Этап 1", ""},
  };
  ASSERT_EQ(std::size(cases), LanguageRegistry::All().size());
  test::TestApp app(true);
  engine::Log::Capture log;
  app.Frame(2);
  const std::string gameFont = DefaultFont();
  ASSERT_TRUE(app.GoTo(Level1));
  app.Frame();
  ASSERT_TRUE(LanguageManager::Instance);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    LanguageManager::Instance->SetLanguage(c.code);
    EXPECT_EQ(game::SaveManager::GetLanguage(), c.code);
    EXPECT_EQ(engine::Preferences::Shared().Text("Language", "?"), c.code);
    EXPECT_EQ(LanguageManager::Instance->CurrentCode(), c.code);
    EXPECT_EQ(LanguageManager::Instance->currentLanguage, LanguageRegistry::IndexOf(c.code));
    EXPECT_EQ(TextAt(app, LevelName), c.levelName);
    EXPECT_EQ(DefaultFont(), *c.font ? c.font : gameFont);
    // The hint, set by code and shown later, follows too: a translation, never the English.
    const std::string hint = TextAt(app, Hint);
    EXPECT_FALSE(hint.empty());
    if (std::string(c.code) != "en") {
      EXPECT_NE(hint, "Such a big red button...\nYou know what to do.");
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "a text without its translation";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(LanguageManager, WhatIsNoneOfTheTenIsChineseAndSwitchingTogglesChineseAndEnglish) {
  test::TestApp app(true);
  app.Frame(2);
  ASSERT_TRUE(app.GoTo(Level1));
  LanguageManager& languages = *LanguageManager::Instance;
  for (const char* code : {"EN", "ja-JP", "pt-br", "", "klingon"}) {
    SCOPED_TRACE(code);
    languages.SetLanguage("ja");
    languages.SetLanguage(code);
    EXPECT_EQ(engine::Preferences::Shared().Text("Language", "?"), "zh");
    EXPECT_EQ(TextAt(app, LevelName), "第 1 关");
  }
  languages.SetLanguage("ru");
  languages.SwitchLanguage();
  EXPECT_EQ(languages.CurrentCode(), "zh") << "from any other language to Chinese";
  languages.SwitchLanguage();
  EXPECT_EQ(languages.CurrentCode(), "en");
  EXPECT_EQ(game::SaveManager::GetLanguage(), "en");
  // A value set by hand that is no language's reads as English.
  languages.currentLanguage = 42;
  EXPECT_EQ(languages.CurrentCode(), "en");
  EXPECT_EQ(languages.GetText("你好", "Hello"), "Hello");
  languages.currentLanguage = 0;
  EXPECT_EQ(languages.GetText("你好", "Hello"), "你好");
}

TEST(LanguageManager, TranslatesByTheEnglishAndShowsTheEnglishWhereACatalogueCannotHelp) {
  test::TempAssetRoot root;
  root.Write("Assets/Text/de.po", "msgid \"Level %d\"\nmsgstr \"Stufe %d\"\n\nmsgid \"Hint\"\nmsgstr \"Tipp\"\n");
  root.Write("Assets/Text/fr.po", "msgid \"Hint\"\nmsgstr \"Indice\n");  // unclosed
  engine::Log::Capture log;
  struct Case {
    const char *code, *chinese, *english, *shown;
  };
  const Case cases[] = {
      {"de", "第 7 关", "Level 7", "Stufe 7"},
      {"de", "提示", "Hint", "Tipp"},
      {"de", "下一关", "Next level", "Next level"},  // not translated: English
      {"de", "7", "7", "7"},                         // the same in both: the same in every language
      {"fr", "提示", "Hint", "Hint"},                // a catalogue that does not read: English
      {"zh", "提示", "Hint", "提示"},
      {"en", "提示", "Hint", "Hint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.english);
    EXPECT_EQ(LanguageManager::TextIn(c.code, c.chinese, c.english), c.shown);
  }
  EXPECT_EQ(LanguageManager::TextIn("de", "下一关", "Next level"), "Next level");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "LanguageManager has no de text for \"Next level\""), 1)
      << "said once, not at every refresh";
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Assets/Text/fr.po: line 2"), 1);
}

/// An asset root that is the game's own but for the Japanese files (its catalogue and fonts),
/// which a platform brings when asked, as a page fetches them.
class FetchedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path assets = gameRoot / "Assets";
    for (const fs::directory_entry& e : fs::directory_iterator(assets)) {
      const std::string folder = e.path().filename().string();
      if (folder != "Fonts" && folder != "Text") {
        fs::create_directories(root.File("Assets"));
        fs::create_directory_symlink(e.path(), root.File("Assets/" + folder));
        continue;
      }
      fs::create_directories(root.File("Assets/" + folder));
      for (const fs::directory_entry& file : fs::directory_iterator(e.path())) {
        const std::string name = "Assets/" + folder + "/" + file.path().filename().string();
        if (name.find("/Game-ja") != std::string::npos || name == "Assets/Text/ja.po")
          later.push_back(name);
        else
          fs::create_symlink(file.path(), root.File(name));
      }
    }
    ASSERT_EQ(later.size(), 3u);
    engine::AssetStore::SetFetcher([this](const std::string& path) { asked.push_back(path); });
  }
  void TearDown() override { engine::AssetStore::SetFetcher(nullptr); }
  void Arrive() {
    for (const std::string& name : later) fs::create_symlink(gameRoot / name, root.File(name));
  }

  const fs::path gameRoot = engine::AssetStore::Root();  // before the root below replaces it
  test::TempAssetRoot root;
  std::vector<std::string> later, asked;
};

TEST_F(FetchedFiles, AChosenLanguageWaitsForItsFilesAndThenShowsEverything) {
  test::TestApp app(true);
  app.Frame(2);
  ASSERT_TRUE(app.GoTo(Level1));
  LanguageManager& languages = *LanguageManager::Instance;
  languages.SetLanguage("ja");
  EXPECT_EQ(asked, (std::vector<std::string>{"Assets/Text/ja.po", "Assets/Fonts/Game-ja.otf",
                                             "Assets/Fonts/Game-ja-Bold.otf"}));
  EXPECT_EQ(game::SaveManager::GetLanguage(), "ja") << "the choice is kept at once";
  EXPECT_EQ(languages.PendingLanguage(), "ja");
  app.Frame(3);
  EXPECT_EQ(TextAt(app, LevelName), "第 1 关") << "no Japanese without its words and font";
  Arrive();
  app.Frame();
  EXPECT_EQ(languages.PendingLanguage(), "");
  EXPECT_EQ(TextAt(app, LevelName), "レベル1");
  EXPECT_EQ(DefaultFont(), "Assets/Fonts/Game-ja.otf");
}

TEST_F(FetchedFiles, AStartInALanguageWhoseFilesAreComingShowsEnglishUntilTheyCome) {
  test::TestApp app(true);
  // Stored before the first frame, in which the title scene and its services are made.
  engine::Preferences::Shared().SetText("Language", "ja");
  app.Frame(2);
  ASSERT_TRUE(LanguageManager::Instance);
  EXPECT_EQ(LanguageManager::Instance->PendingLanguage(), "ja");
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(TextAt(app, "Canvas/TitleImage_en/Title"), "Riddlebox");
  Arrive();
  app.Frame();
  EXPECT_EQ(TextAt(app, "Canvas/TitleImage_en/Title"), "なぞばこ");
  EXPECT_EQ(DefaultFont(), "Assets/Fonts/Game-ja.otf");
}

// Where nothing can bring them (a desktop whose install lost the Japanese fonts), Japanese words
// would be drawn as boxes: English is shown, the choice is kept, and the fault is said.
TEST_F(FetchedFiles, ALanguageWhoseFontsCannotBeHadIsShownInEnglish) {
  engine::AssetStore::SetFetcher(nullptr);
  for (const std::string& name : later)
    if (name.rfind("Assets/Text/", 0) == 0) fs::create_symlink(gameRoot / name, root.File(name));
  engine::Log::Capture log;
  test::TestApp app(true);
  app.Frame(2);
  ASSERT_TRUE(app.GoTo(Level1));
  LanguageManager::Instance->SetLanguage("ja");
  EXPECT_EQ(LanguageManager::Instance->PendingLanguage(), "");
  EXPECT_EQ(LanguageManager::Instance->CurrentCode(), "en");
  EXPECT_EQ(TextAt(app, LevelName), "Level 1");
  EXPECT_EQ(game::SaveManager::GetLanguage(), "ja");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "LanguageManager cannot open the font Assets/Fonts/Game-ja.otf"), 1);
}

}  // namespace
