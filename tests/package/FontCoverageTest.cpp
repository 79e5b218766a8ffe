// The shipped fonts are cuts of the Noto Sans CJK faces, regular and bold (tools/fonts/subset_font.py).
// A scene or a translation that gains a character its cut lacks would draw a box in its place;
// these tests read the scenes the way the engine does, and each language's catalogue, and ask
// SDL_ttf, the library that draws the text, about every character in each face.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/TextCatalogue.h"
#include "game/share/manager/LanguageRegistry.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

const std::string AssetsDir = RIDDLEBOX_SOURCE_ASSETS;
const std::string ShippedFont = AssetsDir + "/Fonts/Game.otf";
const std::string ShippedBoldFont = AssetsDir + "/Fonts/Game-Bold.otf";

struct Uncovered {
  std::string file;
  char32_t codePoint;
  std::string text;
};

// nlohmann has checked the UTF-8 already, so this only has to split it.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

/// The font an object's components name for its words ("" for none: the game's).
std::string OwnFontOf(const nlohmann::json& object) {
  for (const auto& c : object["components"])
    if (c.is_object() && c.contains("font") && c["font"].is_string()) return c["font"].get<std::string>();
  return "";
}

/// Every string below `node` drawn with `font` ("" for the game's), as the subsetter sorts them:
/// the words of an object whose components name a font of their own are drawn with that font,
/// every other string (names and paths too, the cut has room for them) with the game's.
void CollectStrings(const nlohmann::json& node, const std::string& font, std::vector<std::string>& out) {
  if (node.is_string()) {
    if (font.empty()) out.push_back(node.get<std::string>());
  } else if (node.is_object() && node.contains("components") && node["components"].is_array() &&
             !OwnFontOf(node).empty()) {
    for (const auto& [key, value] : node.items()) {
      if (key != "components") {
        CollectStrings(value, font, out);
        continue;
      }
      if (OwnFontOf(node) != font) continue;
      for (const auto& c : value)
        for (const char* field : {"text", "cn", "en"})
          if (c.is_object() && c.contains(field) && c[field].is_string()) out.push_back(c[field].get<std::string>());
    }
  } else if (node.is_structured()) {
    for (const auto& child : node) CollectStrings(child, font, out);
  }
}

nlohmann::json ReadScene(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

std::vector<std::string> SceneFiles(const std::string& assets) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto [folder, ext] : {std::pair{"Scenes", ".scene"}, std::pair{"Templates", ".template"}})
    for (auto it = fs::recursive_directory_iterator(assets + "/" + folder, ec); !ec && it != fs::end(it);
         it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ext) files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Every character of every string value in every scene and template of `assets` drawn with the
// font `fontPath` ("" for the game's) that `font` has no glyph for. A file that does not parse is
// reported as one entry with code point 0.
std::vector<Uncovered> FindUncovered(TTF_Font* font, const std::string& assets, size_t& filesRead,
                                     const std::string& fontPath = "") {
  std::vector<Uncovered> out;
  filesRead = 0;
  for (const std::string& path : SceneFiles(assets)) {
    nlohmann::json doc = ReadScene(path);
    if (doc.is_discarded()) {
      out.push_back({path, 0, "(not valid JSON)"});
      continue;
    }
    ++filesRead;
    std::vector<std::string> strings;
    CollectStrings(doc, fontPath, strings);
    for (const std::string& s : strings)
      for (char32_t cp : CodePoints(s))
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) out.push_back({path, cp, s});
  }
  return out;
}

std::string Describe(const std::vector<Uncovered>& misses) {
  std::ostringstream out;
  for (const Uncovered& m : misses) {
    char cp[16];
    std::snprintf(cp, sizeof cp, "U+%04X", static_cast<unsigned>(m.codePoint));
    out << "  " << cp << " " << Utf8(m.codePoint) << " in \"" << m.text << "\" (" << m.file << ")\n";
  }
  out << "cut the fonts again for these: /usr/bin/python3 tools/fonts/subset_font.py (tools/scenes/make_all.sh runs "
         "it)\n";
  return out.str();
}

struct Face {
  const char* name;
  std::string file;
};

// Both faces, bold (headings, banners, buttons, every number) as much as regular.
class FontFace : public ::testing::TestWithParam<Face> {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    font = TTF_OpenFont(GetParam().file.c_str(), 32);
    ASSERT_NE(font, nullptr) << GetParam().file << ": " << TTF_GetError();
  }
  void TearDown() override {
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }
  TTF_Font* font = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Shipped, FontFace,
                         ::testing::Values(Face{"Regular", ShippedFont}, Face{"Bold", ShippedBoldFont}),
                         [](const ::testing::TestParamInfo<Face>& info) { return std::string(info.param.name); });

TEST_P(FontFace, CoversEveryCharacterOfEveryScene) {
  size_t filesRead = 0;
  std::vector<Uncovered> misses = FindUncovered(font, AssetsDir, filesRead);
  EXPECT_GE(filesRead, 3u) << "found almost no scenes under " << AssetsDir;
  EXPECT_TRUE(misses.empty()) << GetParam().file << " lacks:\n" << Describe(misses);
}

// Level and page numbers and any ASCII the engine writes itself never appear in a scene.
TEST_P(FontFace, CoversPrintableAscii) {
  std::string missing;
  for (char32_t cp = 0x20; cp <= 0x7E; ++cp)
    if (!TTF_GlyphIsProvided32(font, cp)) missing += static_cast<char>(cp);
  EXPECT_EQ(missing, "");
}

TEST_P(FontFace, FlagsACharacterTheCutLacks) {
  // 龘 is in the source font but no scene uses it, so the cut leaves it out.
  test::TempFolder assets;
  assets.Write("Scenes/Levels/Level_99.scene",
               "// a new level\n{\"objects\": [{\"name\": \"T\", \"components\": [{\"type\": \"UIText\", \"text\": "
               "\"第 99 关 龘\"}]}]}\n");
  assets.Write("Templates/Panel.template",
               "{\"name\": \"P\", \"components\": [{\"type\": \"UILanguageText\", \"cn\": \"好\", \"en\": \"OK\"}]}\n");
  size_t filesRead = 0;
  std::vector<Uncovered> misses = FindUncovered(font, assets.Path(), filesRead);

  EXPECT_EQ(filesRead, 2u);
  ASSERT_EQ(misses.size(), 1u) << Describe(misses);
  EXPECT_EQ(misses[0].codePoint, U'龘');
  EXPECT_NE(misses[0].file.find("Level_99.scene"), std::string::npos);
}

// One family for every text and number: the bold cut is the same family's own bold.
TEST(Font, BothCutsAreOneFamily) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* regular = TTF_OpenFont(ShippedFont.c_str(), 32);
  TTF_Font* bold = TTF_OpenFont(ShippedBoldFont.c_str(), 32);
  ASSERT_TRUE(regular && bold) << TTF_GetError();
  EXPECT_STREQ(TTF_FontFaceFamilyName(regular), "Noto Sans CJK SC");
  EXPECT_STREQ(TTF_FontFaceFamilyName(bold), "Noto Sans CJK SC");
  EXPECT_STREQ(TTF_FontFaceStyleName(regular), "Regular");
  EXPECT_STREQ(TTF_FontFaceStyleName(bold), "Bold");
  EXPECT_EQ(TTF_FontHeight(bold), TTF_FontHeight(regular)) << "a bold line is as tall as a regular one";
  TTF_CloseFont(bold);
  TTF_CloseFont(regular);
  TTF_Quit();
}

// The only texts with a font of their own are the languages' own names on the settings panel,
// each in the face its language names for it (LanguageRegistry), which has every character of
// it, in both weights.
TEST(Font, OnlyTheLanguagesOwnNamesHaveAFontOfTheirOwnAndItDrawsThem) {
  std::map<std::string, std::string> nameFonts;  // own name -> the face that draws it
  for (const auto& language : game::LanguageRegistry::All()) nameFonts[language.ownName] = language.nameFont;
  std::vector<std::string> wrong;
  std::set<std::string> fontsUsed;
  for (const std::string& path : SceneFiles(AssetsDir)) {
    nlohmann::json doc = ReadScene(path);
    std::vector<const nlohmann::json*> stack{&doc};
    while (!stack.empty()) {
      const nlohmann::json* node = stack.back();
      stack.pop_back();
      if (node->is_object() && node->contains("components") && (*node)["components"].is_array() &&
          !OwnFontOf(*node).empty()) {
        std::vector<std::string> words;
        CollectStrings(*node, OwnFontOf(*node), words);
        fontsUsed.insert(OwnFontOf(*node));
        for (const std::string& w : words)
          if (!nameFonts.count(w) || nameFonts[w] != OwnFontOf(*node))
            wrong.push_back(path + ": \"" + w + "\" in " + OwnFontOf(*node));
      }
      if (node->is_structured())
        for (const auto& child : *node) stack.push_back(&child);
    }
  }
  EXPECT_TRUE(wrong.empty()) << "texts with a font of their own that is not their language's name face:\n"
                             << ::testing::PrintToString(wrong);
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  for (const auto& language : game::LanguageRegistry::All()) {
    SCOPED_TRACE(language.code);
    EXPECT_TRUE(fontsUsed.count(language.nameFont)) << "no text is drawn with " << language.nameFont;
    const std::string bold = std::string(language.nameFont).insert(std::string(language.nameFont).rfind('.'), "-Bold");
    for (const std::string& face : {std::string(language.nameFont), bold}) {
      TTF_Font* font = TTF_OpenFont((AssetsDir + "/../" + face).c_str(), 32);
      ASSERT_NE(font, nullptr) << face << ": " << TTF_GetError();
      size_t filesRead = 0;
      std::vector<Uncovered> misses = FindUncovered(font, AssetsDir, filesRead, language.nameFont);
      for (char32_t cp : CodePoints(language.ownName))
        if (!TTF_GlyphIsProvided32(font, cp)) misses.push_back({"LanguageRegistry", cp, language.ownName});
      EXPECT_TRUE(misses.empty()) << face << " lacks:\n" << Describe(misses);
      TTF_CloseFont(font);
    }
  }
  TTF_Quit();
}

// Japanese is drawn with the Japanese glyph forms, Korean with the Korean, Traditional Chinese
// with its own; the Latin and Cyrillic languages with the game's face. Each in two real weights
// of one height, so that a bold text takes no more lines than a plain one.
TEST(Font, EachLanguageIsDrawnWithTheNotoFaceOfItsOwnGlyphFormsInTwoWeights) {
  const std::map<std::string, std::string> families = {
      {"zh", "Noto Sans CJK SC"}, {"en", "Noto Sans CJK SC"},      {"ja", "Noto Sans CJK JP"},
      {"ko", "Noto Sans CJK KR"}, {"zh-Hant", "Noto Sans CJK TC"}, {"es", "Noto Sans CJK SC"},
      {"fr", "Noto Sans CJK SC"}, {"de", "Noto Sans CJK SC"},      {"pt-BR", "Noto Sans CJK SC"},
      {"ru", "Noto Sans CJK SC"},
  };
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  ASSERT_EQ(game::LanguageRegistry::All().size(), families.size());
  for (const auto& language : game::LanguageRegistry::All()) {
    SCOPED_TRACE(language.code);
    const std::string root = AssetsDir + "/../";
    TTF_Font* regular = TTF_OpenFont((root + game::LanguageRegistry::FontOf(language.code)).c_str(), 32);
    TTF_Font* bold = TTF_OpenFont((root + game::LanguageRegistry::BoldFontOf(language.code)).c_str(), 32);
    ASSERT_TRUE(regular && bold) << TTF_GetError();
    EXPECT_EQ(TTF_FontFaceFamilyName(regular), families.at(language.code));
    EXPECT_EQ(TTF_FontFaceFamilyName(bold), families.at(language.code));
    EXPECT_STREQ(TTF_FontFaceStyleName(regular), "Regular");
    EXPECT_STREQ(TTF_FontFaceStyleName(bold), "Bold");
    EXPECT_EQ(TTF_FontHeight(bold), TTF_FontHeight(regular));
    TTF_CloseFont(bold);
    TTF_CloseFont(regular);
  }
  TTF_Quit();
}

// Every character of every translation, and the ASCII the game writes itself (numbers, and the
// English of a text still untranslated), in both faces of its language.
TEST(Font, EachLanguagesFacesCoverItsTranslationsAndAscii) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  int languages = 0;
  for (const auto& language : game::LanguageRegistry::All()) {
    const std::string catalogue = game::LanguageRegistry::CataloguePath(language.code);
    if (catalogue.empty()) continue;
    ++languages;
    SCOPED_TRACE(language.code);
    engine::TextCatalogue texts;
    std::string error;
    ASSERT_TRUE(engine::TextCatalogue::Load(catalogue, texts, error)) << error;
    std::string all;
    for (char32_t cp = 0x20; cp <= 0x7E; ++cp) all += static_cast<char>(cp);
    for (const auto& [english, translation] : texts.Entries()) all += translation;
    for (const std::string& face :
         {game::LanguageRegistry::FontOf(language.code), game::LanguageRegistry::BoldFontOf(language.code)}) {
      TTF_Font* font = TTF_OpenFont((AssetsDir + "/../" + face).c_str(), 32);
      ASSERT_NE(font, nullptr) << face << ": " << TTF_GetError();
      std::vector<Uncovered> misses;
      for (char32_t cp : CodePoints(all))
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) misses.push_back({catalogue, cp, ""});
      EXPECT_TRUE(misses.empty()) << face << " lacks:\n" << Describe(misses);
      TTF_CloseFont(font);
    }
  }
  EXPECT_EQ(languages, 8);
  TTF_Quit();
}

// A font without a bold face of its own still draws bold text: SDL_ttf emboldens its outlines.
TEST(Font, DrawsTheTitleInSynthesisedBold) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(ShippedFont.c_str(), 32);
  ASSERT_NE(font, nullptr) << ShippedFont << ": " << TTF_GetError();
  TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* regular = nullptr;
  SDL_Surface* bold = TTF_RenderUTF8_Blended(font, "谜题盒子 Riddlebox 10", white);
  ASSERT_NE(bold, nullptr) << TTF_GetError();
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  regular = TTF_RenderUTF8_Blended(font, "谜题盒子 Riddlebox 10", white);
  ASSERT_NE(regular, nullptr) << TTF_GetError();
  EXPECT_GT(regular->w, 200);
  EXPECT_GT(bold->w, regular->w);
  SDL_FreeSurface(bold);
  SDL_FreeSurface(regular);
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
