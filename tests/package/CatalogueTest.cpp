// Every text the game shows in Chinese and English has its translation in the catalogue of each of
// the other eight languages (Assets/Text/<code>.po), and no catalogue translates a text the game no
// longer shows. The English texts are gathered as tools/text/catalogues.py gathers them: the
// localised pairs of the scenes and templates, the LanguageManager GetText calls of game/ and app/,
// and the page's notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextCatalogue.h"
#include "game/share/manager/LanguageRegistry.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

// Set by the build. It must not end in a slash, because the test takes parent_path of it to get
// the repository's root.
const std::string SourceAssets = RIDDLEBOX_SOURCE_ASSETS;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error, so
// callers have to notice that themselves.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A JS or C++ string literal's text (the escapes the two share).
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    // Apart from n and t, an escaped character stands for itself, which covers quotes and the
    // backslash.
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// Walks the whole document, since pairs can sit at any depth. A pair that reads the same in both
// languages, such as "7" and "7", needs no translation and is skipped, as is an empty English
// text. emplace keeps the first file found for a text that appears in several.
void CollectPairs(const nlohmann::json& node, const std::string& file, std::map<std::string, std::string>& out) {
  if (node.is_object()) {
    for (auto [cn, en] : {std::pair{"cn", "en"}, std::pair{"hintCn", "hintEn"}})
      if (node.contains(cn) && node.contains(en) && node[cn].is_string() && node[en].is_string() &&
          node[cn] != node[en] && !node[en].get<std::string>().empty())
        out.emplace(node[en].get<std::string>(), file);
  }
  if (node.is_structured())
    for (const auto& child : node) CollectPairs(child, file, out);
}

/// The English texts under a source tree (Assets/, game/, app/web/pre.js), each with a file that
/// shows it.
std::map<std::string, std::string> EnglishTexts(const fs::path& repo) {
  std::map<std::string, std::string> texts;
  std::error_code ec;
  for (auto [folder, ext] : {std::pair{"Assets/Scenes", ".scene"}, std::pair{"Assets/Templates", ".template"}})
    for (auto it = fs::recursive_directory_iterator(repo / folder, ec); !ec && it != fs::end(it); it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ext) {
        // Comments are accepted because scene files may open with one. A file that does not parse
        // comes back as a discarded value, which fails the check below and adds no texts, and the
        // remaining files are still read.
        nlohmann::json doc = nlohmann::json::parse(ReadFile(it->path()), nullptr, false, true);
        EXPECT_FALSE(doc.is_discarded()) << it->path();
        CollectPairs(doc, it->path().string(), texts);
      }
  // Matches only calls whose two arguments are plain string literals, Chinese first; the second
  // group is the English. The inner alternation steps over escaped quotes, so a \" does not end
  // the text early.
  const std::regex getText(R"re(GetText\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\))re");
  for (const char* folder : {"game", "app"}) {
    ec.clear();
    for (auto it = fs::recursive_directory_iterator(repo / folder, ec); !ec && it != fs::end(it); it.increment(ec)) {
      if (!it->is_regular_file() || (it->path().extension() != ".cpp" && it->path().extension() != ".h")) continue;
      // Kept in a variable because the matches below are iterators into this string.
      std::string source = ReadFile(it->path());
      for (std::sregex_iterator m(source.begin(), source.end(), getText), end; m != end; ++m)
        if ((*m)[1] != (*m)[2]) texts.emplace(Unescape((*m)[2]), it->path().string());
    }
  }
  const std::regex notice(R"re(\{\s*zh:\s*'((?:[^'\\]|\\.)*)'\s*,\s*en:\s*'((?:[^'\\]|\\.)*)'\s*\})re");
  std::string page = ReadFile(repo / "app/web/pre.js");
  for (std::sregex_iterator m(page.begin(), page.end(), notice), end; m != end; ++m)
    texts.emplace(Unescape((*m)[2]), "app/web/pre.js");
  return texts;
}

/// What is wrong with the catalogues of `repo`: one line per text a catalogue lacks and per entry
/// of a text no longer shown.
std::vector<std::string> CatalogueFaults(const fs::path& repo, const std::vector<std::string>& codes) {
  // For each language the missing texts come first, in alphabetical order from the map, and then
  // the entries no longer shown. The test below relies on that order.
  std::map<std::string, std::string> texts = EnglishTexts(repo);
  std::vector<std::string> faults;
  for (const std::string& code : codes) {
    const std::string file = (repo / ("Assets/Text/" + code + ".po")).string();
    engine::TextCatalogue catalogue;
    std::string error;
    // A catalogue that cannot be parsed counts as one fault, instead of one for every text it
    // would seem to lack.
    if (!engine::TextCatalogue::Parse(ReadFile(file), catalogue, error)) {
      faults.push_back(file + ": " + error);
      continue;
    }
    for (const auto& [english, shownIn] : texts)
      if (!catalogue.Translate(english)) faults.push_back(code + ".po lacks \"" + english + "\" (" + shownIn + ")");
    // Unfinished entries are checked too, so that nobody is asked to translate a text that is
    // gone.
    for (const auto* entries : {&catalogue.Entries(), &catalogue.Unfinished()})
      for (const auto& entry : *entries) {
        // An entry's key can be a pattern: "Level %d" covers the shown text "Level 1", so plain
        // equality would report it wrongly.
        bool shown = std::any_of(texts.begin(), texts.end(), [&](const auto& text) {
          return engine::TextCatalogue::KeyCovers(entry.first, text.first);
        });
        if (!shown) faults.push_back(code + ".po holds \"" + entry.first + "\", which the game no longer shows");
      }
  }
  return faults;
}

// Languages without a catalogue path are left out, as they have no file to check.
std::vector<std::string> CataloguedLanguages() {
  std::vector<std::string> codes;
  for (const auto& language : game::LanguageRegistry::All())
    if (!game::LanguageRegistry::CataloguePath(language.code).empty()) codes.push_back(language.code);
  return codes;
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "  " + f + "\n";
  return out + "bring them up to date with tools/text/catalogues.py, then translate the empty entries\n";
}

TEST(Catalogue, EveryLanguageTranslatesEveryTextTheGameShowsAndNothingElse) {
  std::vector<std::string> codes = CataloguedLanguages();
  EXPECT_EQ(codes.size(), 8u);
  const fs::path repo = fs::path(SourceAssets).parent_path();
  // With a wrong path the gathering finds nothing and raises no error, and the search for missing
  // translations would then have nothing to look up.
  EXPECT_GE(EnglishTexts(repo).size(), 30u) << "found almost no texts";
  std::vector<std::string> faults = CatalogueFaults(repo, codes);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The small tree shows four texts: "Level 1", "Press it", the two-line "Bye" and "Play again". The
// catalogue covers all but "Press it" and holds "Old words" besides, which makes exactly two
// faults.
TEST(Catalogue, FindsATextACatalogueLacksAndAnEntryNoLongerShown) {
  test::TempFolder repo;
  repo.Write("Assets/Scenes/Levels/Level_1.scene",
             "// a level\n{\"objects\": [{\"name\": \"T\", \"components\": [{\"type\": \"UILanguageText\", "
             "\"cn\": \"第 1 关\", \"en\": \"Level 1\"}, {\"type\": \"LevelUIManager\", \"hintCn\": \"按一下\", "
             "\"hintEn\": \"Press it\"}]}]}\n");
  // The same in both languages, so it must not turn up as a third fault.
  repo.Write("Assets/Templates/Key.template",
             "{\"name\": \"K\", \"components\": [{\"type\": \"UILanguageText\", \"cn\": \"7\", \"en\": \"7\"}]}\n");
  // The file holds a backslash and an n, not a line break, so this text matches its entry only if
  // the escape is decoded on both sides.
  repo.Write("game/levels/Thing.cpp", "auto s = manager->GetText(\"再见\", \"Bye\\n now\");\n");
  repo.Write("app/web/pre.js", "var NOTICES = { closed: { zh: '再玩一次', en: 'Play again' } };\n");
  repo.Write("Assets/Text/xx.po",
             "msgid \"Level %d\"\nmsgstr \"Stufe %d\"\n\nmsgid \"Bye\\n now\"\nmsgstr \"Tschüss\"\n\n"
             "msgid \"Play again\"\nmsgstr \"Nochmal\"\n\nmsgid \"Old words\"\nmsgstr \"Alte Worte\"\n");
  std::vector<std::string> faults = CatalogueFaults(repo.Path(), {"xx"});
  // Stops here on a wrong count, since the lines below index both faults.
  ASSERT_EQ(faults.size(), 2u) << Lines(faults);
  EXPECT_NE(faults[0].find("xx.po lacks \"Press it\""), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("\"Old words\", which the game no longer shows"), std::string::npos) << faults[1];
}

}  // namespace
