#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>

namespace game {

/// Progress and the settings, read from and written to the preference store at once (every
/// write flushes). No state in memory. Beside the first three settings (sound, vibration,
/// language) come the ones a player may need to play at all: music and effects apart, a larger
/// text, less motion and hold assist; a file written before them reads as it did.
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
  /// Music and effects each have a switch of their own under the sound switch: sound off still
  /// silences both, as it did before they had one. Both on when nothing is stored.
  static bool IsMusicEnabled();
  static void SetMusicEnabled(bool enabled);
  static bool IsEffectsEnabled();
  static void SetEffectsEnabled(bool enabled);
  /// What is heard: sound on and the music's (or the effects') own switch on.
  static bool PlaysMusic() { return IsSoundEnabled() && IsMusicEnabled(); }
  static bool PlaysEffects() { return IsSoundEnabled() && IsEffectsEnabled(); }
  /// Text drawn larger (LargeTextScale); normal when nothing is stored.
  static bool IsLargeText();
  static void SetLargeText(bool large);
  /// Motion reduced to its end state at once; off when nothing is stored.
  static bool IsMotionReduced();
  static void SetMotionReduced(bool reduced);
  /// A tap starts a hold and the next tap ends it (levels 5 and 7); off when nothing is stored.
  static bool IsHoldAssistEnabled();
  static void SetHoldAssistEnabled(bool enabled);
  /// The stored language code when it is one of the ten (LanguageRegistry; "en", "ja", "zh-Hant"
  /// ... exactly as written), "zh" for any other stored text ("EN" too). Nothing stored yet: the
  /// first of the device's languages that is one of the ten, else "zh".
  static std::string GetLanguage();
  /// Stores the text as given; callers pass one of the ten codes.
  static void SetLanguage(const std::string& language);

  /// The size of every text while text is large: at least a quarter larger.
  static constexpr float LargeTextScale = 1.25f;
  /// The TextSize key's values.
  static constexpr int32_t NormalTextSize = 0, LargeTextSize = 1;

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
  static constexpr const char* MusicEnabledKey = "MusicEnabled";
  static constexpr const char* EffectsEnabledKey = "EffectsEnabled";
  static constexpr const char* TextSizeKey = "TextSize";
  static constexpr const char* ReduceMotionKey = "ReduceMotion";
  static constexpr const char* HoldAssistKey = "HoldAssist";
  static void SetSwitch(const char* key, bool on);
};

}  // namespace game
