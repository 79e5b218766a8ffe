#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Font;
class TypeInfo;
}  // namespace engine

namespace game {

/// Holds the current language, stores a change and tells every shown text to redraw. Chinese and
/// English texts are written in the scenes; the other eight are found by their English words in
/// each language's catalogue (LanguageRegistry::CataloguePath), and are drawn with the font of
/// their language.
class LanguageManager : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);
  static engine::Ref<LanguageManager> Instance;

  static constexpr const char* ChineseLanguage = "zh";
  static constexpr const char* EnglishLanguage = "en";

  /// The language's place in LanguageRegistry::All(): 0 = Chinese, 1 = English, 2 = Japanese ...;
  /// a value that is no language's reads as English.
  int32_t currentLanguage = 0;

  /// The code of `currentLanguage`.
  std::string CurrentCode() const;
  /// `chinese` in Chinese, `english` in English, the translation of `english` in the others.
  std::string GetText(const std::string& chinese, const std::string& english) const;
  /// Chinese and English toggle; from any other language it goes to Chinese.
  void SwitchLanguage();
  /// One of the ten codes exactly; anything else is Chinese. Stores it and refreshes every text;
  /// where the language's files have still to come (a page fetches its catalogue and fonts), the
  /// texts change when they have come.
  void SetLanguage(const std::string& language);
  /// Sends "RefreshLanguage" to every shown plain and rich text.
  void RefreshAllTexts();
  /// The language chosen whose files are still on their way, or empty.
  const std::string& PendingLanguage() const { return pending; }

  /// A text in the language `code`: `chinese` for "zh", `english` for "en" and for a text the
  /// same in both (a number, a language's own name), else the translation of `english` from the
  /// language's catalogue, or `english` where it has none (which is logged once).
  static std::string TextIn(const std::string& code, const std::string& chinese, const std::string& english);
  /// A language's font, opened once and kept open while the game runs, so that switching back and
  /// forth, or drawing a language's own name, does not open it again; nullptr (with `error`) when
  /// it cannot be opened.
  static std::shared_ptr<engine::Font> KeptFont(const std::string& path, std::string& error);

 protected:
  void OnCreate() override;
  void OnFrame() override;
  /// The game's font comes back with the manager gone.
  void OnTeardown() override;

 private:
  /// Shows `code` now: its font for every text, then (with `refresh`) every text in it; English
  /// where its font cannot be opened.
  void Apply(const std::string& code, bool refresh = true);
  /// Whether the files of `code` (its catalogue and fonts) are there.
  static bool FilesHere(const std::string& code);
  /// Asks the platform for the files of `code` that are not there; false where it cannot bring
  /// them (then the language is shown at once, without them).
  static bool AskForFiles(const std::string& code);

  std::string pending;
  bool _isInstance = false;  ///< not a duplicate that removed itself
};

}  // namespace game
