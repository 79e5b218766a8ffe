#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>

namespace game {

/// Progress and the three settings, read from and written to the preference store at once
/// (every write flushes). No state in memory.
class SaveManager {
 public:
  SaveManager() = delete;

  /// Tells the preference store what each of the game's keys holds; before it opens the file.
  static void DeclareKeys();

  static int32_t GetPassedLevelCount();
  /// A new set; reads sensibly also a list stored with gaps or junk pieces.
  static std::unordered_set<int32_t> GetPassedLevelList();
  /// Writes the count (negative becomes 0) and the matching list 1..count (at most 1..1000),
  /// then flushes.
  static void SetPassedLevelCount(int32_t count);
  /// Records 1..level as passed when the stored count is lower; otherwise does nothing.
  static void SavePassedLevelIfGreater(int32_t level);

  static bool IsSoundEnabled();
  static void SetSoundEnabled(bool enabled);
  static bool IsShakeEnabled();
  static void SetShakeEnabled(bool enabled);
  /// "en" or "zh".
  static std::string GetLanguage();
  /// Stores the text as given; callers pass "zh" or "en".
  static void SetLanguage(const std::string& language);

  /// Parses a 32-bit decimal integer with optional surrounding white space and one sign.
  static bool ParseInt32(const std::string& text, int32_t& out);

 private:
  static std::unordered_set<int32_t> GetContinuousPassedLevels(int32_t count);
  static void SavePassedLevelList(const std::unordered_set<int32_t>& passedLevels);

  static constexpr const char* PassedLevelCountKey = "PassedLevelCount";
  static constexpr const char* PassedLevelListKey = "PassedLevelList";
  static constexpr const char* SoundEnabledKey = "SoundEnabled";
  static constexpr const char* ShakeEnabledKey = "ShakeEnabled";
  static constexpr const char* LanguageKey = "Language";
};

}  // namespace game
