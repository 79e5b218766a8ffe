#pragma once
#include <string>
#include <vector>

namespace game {

/// The ten languages the game speaks. Their order is that of the settings panel and of
/// `LanguageManager::currentLanguage` (0 Chinese, 1 English, as the store has always read them).
class LanguageRegistry {
 public:
  LanguageRegistry() = delete;

  struct Language {
    const char* code;     ///< as the store keeps it: "zh", "en", "ja", ..., "zh-Hant", "pt-BR"
    const char* ownName;  ///< its name in its own language and script ("日本語")
    /// The regular face its texts are drawn with; the bold one is beside it ("...-Bold.otf").
    const char* font;
    /// The face its own name is drawn with among the other languages' names (the list of
    /// languages): the glyph forms of its own script, and there from the start on every
    /// platform (the full faces of a language may come later).
    const char* nameFont;
    /// Its choice under the settings panel's "Language" row ("China" and "English" as the first
    /// panel named them, the others by their English name).
    const char* choiceName;
  };

  static const std::vector<Language>& All();
  /// Its place in `All()`, or -1 when `code` is none of the ten (codes are compared exactly:
  /// "EN" is none).
  static int IndexOf(const std::string& code);
  /// `code` when it is one of the ten, else "zh".
  static std::string Known(const std::string& code);
  /// Where a language's translations are: "Assets/Text/<code>.po"; empty for Chinese and
  /// English, whose texts are written in the scenes beside each other.
  static std::string CataloguePath(const std::string& code);
  /// The face the texts of `code` are drawn with (Chinese's for a code that is none of the ten).
  static std::string FontOf(const std::string& code);
  /// The bold face beside a regular one.
  static std::string BoldFontOf(const std::string& code);
  /// Its name in its own script, and the face that draws it ("English" for a code that is none).
  static std::string OwnNameOf(const std::string& code);
  static std::string NameFontOf(const std::string& code);
  /// Every file the language needs besides what every language needs: its catalogue, and its
  /// fonts where it has its own (a page fetches these when the language is first wanted).
  static std::vector<std::string> FilesOf(const std::string& code);

  /// The language a locale tag asks for ("ja_JP" ja, "zh-TW" and "zh_Hant" zh-Hant, "pt_PT"
  /// pt-BR, "en-GB" en); empty when it is none of the ten.
  static std::string ForLocale(const std::string& tag);
  /// The first of a device's languages (most wanted first) that is one of the ten; "zh" when none is.
  static std::string ForDevice(const std::vector<std::string>& tags);
};

}  // namespace game
