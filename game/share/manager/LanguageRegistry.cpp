/*
 * Answers questions about a language from one constant table: its place, names, fonts and files.
 * Lookups by code go through IndexOf and have a fallback for a code it does not find, so callers
 * need not check first. The way in from a device is separate: ForDevice passes each locale tag to
 * ForLocale, which reduces it to one of the table's codes or to nothing.
 */
#include "game/share/manager/LanguageRegistry.h"

#include <cctype>

namespace game {
namespace {

constexpr const char* GameFont = "Assets/Fonts/Game.otf";

// Splits at '-' or '_' and lowers the letters: "zh_Hant-TW" gives "zh", "hant", "tw". The last
// piece is added after the loop, so even an empty tag gives one part and ForLocale can read
// parts[0].
std::vector<std::string> Subtags(const std::string& tag) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : tag) {
    if (c == '-' || c == '_') {
      parts.push_back(part);
      part.clear();
    } else {
      part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

const std::vector<LanguageRegistry::Language>& LanguageRegistry::All() {
  // Japanese, Korean and Traditional Chinese each have the Noto CJK face of their own glyph
  // forms; the Latin and Cyrillic languages share the game's face, which draws them too.
  static const std::vector<Language> languages = {
      {"zh", "简体中文", GameFont, GameFont, "China"},
      {"en", "English", GameFont, GameFont, "English"},
      {"ja", "日本語", "Assets/Fonts/Game-ja.otf", "Assets/Fonts/LanguageName-ja.otf", "Japanese"},
      {"ko", "한국어", "Assets/Fonts/Game-ko.otf", "Assets/Fonts/LanguageName-ko.otf", "Korean"},
      {"zh-Hant", "繁體中文", "Assets/Fonts/Game-zh-Hant.otf", "Assets/Fonts/LanguageName-zh-Hant.otf",
       "TraditionalChinese"},
      {"es", "Español", GameFont, GameFont, "Spanish"},
      {"fr", "Français", GameFont, GameFont, "French"},
      {"de", "Deutsch", GameFont, GameFont, "German"},
      {"pt-BR", "Português", GameFont, GameFont, "Portuguese"},
      {"ru", "Русский", GameFont, GameFont, "Russian"},
  };
  return languages;
}

int LanguageRegistry::IndexOf(const std::string& code) {
  const auto& all = All();
  for (size_t i = 0; i < all.size(); ++i)
    if (code == all[i].code) return static_cast<int>(i);
  return -1;
}

std::string LanguageRegistry::Known(const std::string& code) { return IndexOf(code) >= 0 ? code : "zh"; }

std::string LanguageRegistry::CataloguePath(const std::string& code) {
  // An unknown code gets no path either, which makes LanguageManager::TextIn return the English
  // words for it.
  if (code == "zh" || code == "en" || IndexOf(code) < 0) return "";
  return "Assets/Text/" + code + ".po";
}

std::string LanguageRegistry::FontOf(const std::string& code) {
  int i = IndexOf(code);
  return i < 0 ? GameFont : All()[static_cast<size_t>(i)].font;
}

std::string LanguageRegistry::BoldFontOf(const std::string& code) {
  std::string regular = FontOf(code);
  // "Assets/Fonts/Game-ja.otf" becomes "Assets/Fonts/Game-ja-Bold.otf". Each font path in the
  // table needs its dot: without one, the second substr would throw.
  size_t dot = regular.rfind('.');
  return regular.substr(0, dot) + "-Bold" + regular.substr(dot);
}

std::string LanguageRegistry::OwnNameOf(const std::string& code) {
  int i = IndexOf(code);
  return i < 0 ? "English" : All()[static_cast<size_t>(i)].ownName;
}

std::string LanguageRegistry::NameFontOf(const std::string& code) {
  int i = IndexOf(code);
  return i < 0 ? GameFont : All()[static_cast<size_t>(i)].nameFont;
}

std::vector<std::string> LanguageRegistry::FilesOf(const std::string& code) {
  std::vector<std::string> files;
  std::string catalogue = CataloguePath(code);
  if (!catalogue.empty()) files.push_back(catalogue);
  // So "ja" lists three files (catalogue, regular and bold face), "fr" just its catalogue, and
  // "zh" and "en" none.
  if (FontOf(code) != GameFont) {
    files.push_back(FontOf(code));
    files.push_back(BoldFontOf(code));
  }
  return files;
}

std::string LanguageRegistry::ForLocale(const std::string& tag) {
  std::vector<std::string> parts = Subtags(tag);
  const std::string& language = parts[0];
  if (language == "zh") {
    // A script says it outright; without one, the regions that write Traditional Chinese.
    for (size_t i = 1; i < parts.size(); ++i) {
      // Every part is searched for a script before a region counts: "zh-Hans-HK" gives "zh", where
      // testing the region first would give "zh-Hant".
      if (parts[i] == "hant") return "zh-Hant";
      if (parts[i] == "hans") return "zh";
    }
    for (size_t i = 1; i < parts.size(); ++i)
      if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return "zh-Hant";
    return "zh";
  }
  // Portuguese players everywhere read Brazilian Portuguese better than any other of the ten.
  if (language == "pt") return "pt-BR";
  // Later parts are ignored here, so "fr_CA" gives "fr".
  for (const char* code : {"en", "ja", "ko", "es", "fr", "de", "ru"})
    if (language == code) return code;
  return "";
}

std::string LanguageRegistry::ForDevice(const std::vector<std::string>& tags) {
  // Tags without a match are passed over: "it-IT", "de-AT", "ja" gives "de".
  for (const std::string& tag : tags) {
    std::string code = ForLocale(tag);
    if (!code.empty()) return code;
  }
  return "zh";
}

}  // namespace game
