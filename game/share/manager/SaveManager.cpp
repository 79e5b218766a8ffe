/*
 * Reads and writes progress and settings as keyed values in the shared preference store, so a
 * getter goes back to the store each time. Progress is kept twice, as a count and as a
 * comma-separated list: SetPassedLevelCount writes both, and on reading the list wins if it holds
 * any valid level. Switches are integers with 1 for on, and each getter names the default for a
 * key not yet stored.
 */
#include "game/share/manager/SaveManager.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/core/Log.h"
#include "engine/platform/DeviceLanguages.h"
#include "engine/prefs/Preferences.h"
#include "game/share/manager/LanguageRegistry.h"

namespace game {
namespace {
engine::Preferences& Prefs() { return engine::Preferences::Shared(); }
// A count read from a damaged file can be anything; the list made from it stops here, far above
// any real level, so that reading it cannot hang the game.
constexpr int32_t MaxListedLevel = 1000;
}  // namespace

// Leaves `out` untouched unless the whole text is a number: " 12 " gives 12 and "-7" gives -7,
// while "", "+" and "1 2" return false.
bool SaveManager::ParseInt32(const std::string& text, int32_t& out) {
  size_t i = 0, end = text.size();
  while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == end) return false;
  long long value = 0;
  for (; i < end; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // One past INT32_MAX is let through because its negative, -2147483648, is valid; the range
    // test below refuses it when positive. Stopping here also keeps a long run of digits from
    // overflowing `value`.
    if (value > static_cast<long long>(INT32_MAX) + 1) return false;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int32_t>(value);
  return true;
}

void SaveManager::DeclareKeys() {
  using engine::PreferenceKind;
  Prefs().Declare(PassedLevelCountKey, PreferenceKind::Int);
  Prefs().Declare(PassedLevelListKey, PreferenceKind::Text);
  Prefs().Declare(SoundEnabledKey, PreferenceKind::Int);
  Prefs().Declare(ShakeEnabledKey, PreferenceKind::Int);
  Prefs().Declare(LanguageKey, PreferenceKind::Text);
  for (const char* key : {MusicEnabledKey, EffectsEnabledKey, TextSizeKey, ReduceMotionKey, HoldAssistKey})
    Prefs().Declare(key, PreferenceKind::Int);
}

int32_t SaveManager::GetPassedLevelCount() { return Prefs().Int(PassedLevelCountKey, 0); }

std::unordered_set<int32_t> SaveManager::GetPassedLevelList() {
  std::unordered_set<int32_t> levels;
  std::string text = Prefs().Text(PassedLevelListKey, "");
  if (!text.empty()) {
    size_t start = 0;
    while (true) {
      size_t comma = text.find(',', start);
      std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      int32_t level = 0;
      // Pieces that do not parse or are below 1 are dropped: "1,3,x,-2" gives 1 and 3.
      if (ParseInt32(piece, level) && level >= 1) levels.insert(level);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  // With no valid level in the list, the set is rebuilt from the count: a count of 4 gives 1, 2, 3
  // and 4.
  if (!levels.empty()) return levels;
  return GetContinuousPassedLevels(GetPassedLevelCount());
}

std::unordered_set<int32_t> SaveManager::GetContinuousPassedLevels(int32_t count) {
  std::unordered_set<int32_t> levels;
  count = std::min(count, MaxListedLevel);
  // A count of zero or less gives an empty set.
  for (int32_t i = 1; i <= count; ++i) levels.insert(i);
  return levels;
}

void SaveManager::SavePassedLevelList(const std::unordered_set<int32_t>& passedLevels) {
  int32_t highest = 0;
  for (int32_t level : passedLevels) highest = std::max(highest, level);
  std::string text;
  // Counting upwards gives a sorted text whatever order the set has: 3 and 1 are written as "1,3".
  for (int32_t i = 1; i <= highest; ++i) {
    if (!passedLevels.count(i)) continue;
    if (!text.empty()) text += ',';
    text += std::to_string(i);
  }
  // Not flushed here; SetPassedLevelCount flushes once, after both the count and the list are set.
  Prefs().SetText(PassedLevelListKey, text);
}

void SaveManager::SetPassedLevelCount(int32_t count) {
  if (count < 0) count = 0;
  // The count is stored in full and just the list is cut: 1200 stores 1200 beside a list of 1 to
  // 1000.
  Prefs().SetInt(PassedLevelCountKey, count);
  SavePassedLevelList(GetContinuousPassedLevels(count));
  Prefs().Flush();
}

void SaveManager::SavePassedLevelIfGreater(int32_t level) {
  // Progress never goes back through this call: with 6 stored, 4 or 6 ends here, while 8 stores 8
  // and lists 1 to 8, level 7 included.
  if (GetPassedLevelCount() >= level) return;
  engine::Log::Info("保存关卡" + std::to_string(level));
  SetPassedLevelCount(level);
}

// A missing key reads as on; a stored number other than 1 reads as off.
bool SaveManager::IsSoundEnabled() { return Prefs().Int(SoundEnabledKey, 1) == 1; }
bool SaveManager::IsShakeEnabled() { return Prefs().Int(ShakeEnabledKey, 1) == 1; }

void SaveManager::SetSoundEnabled(bool enabled) {
  Prefs().SetInt(SoundEnabledKey, enabled ? 1 : 0);
  Prefs().Flush();
}

void SaveManager::SetShakeEnabled(bool enabled) {
  Prefs().SetInt(ShakeEnabledKey, enabled ? 1 : 0);
  Prefs().Flush();
}

void SaveManager::SetSwitch(const char* key, bool on) {
  Prefs().SetInt(key, on ? 1 : 0);
  Prefs().Flush();
}

bool SaveManager::IsMusicEnabled() { return Prefs().Int(MusicEnabledKey, 1) == 1; }
void SaveManager::SetMusicEnabled(bool enabled) { SetSwitch(MusicEnabledKey, enabled); }
bool SaveManager::IsEffectsEnabled() { return Prefs().Int(EffectsEnabledKey, 1) == 1; }
void SaveManager::SetEffectsEnabled(bool enabled) { SetSwitch(EffectsEnabledKey, enabled); }

// Any number but LargeTextSize reads as normal size.
bool SaveManager::IsLargeText() { return Prefs().Int(TextSizeKey, NormalTextSize) == LargeTextSize; }
// Stores the choice but does not resize anything; DisplaySettings::Apply hands it to the engine.
void SaveManager::SetLargeText(bool large) {
  Prefs().SetInt(TextSizeKey, large ? LargeTextSize : NormalTextSize);
  Prefs().Flush();
}

bool SaveManager::IsMotionReduced() { return Prefs().Int(ReduceMotionKey, 0) == 1; }
void SaveManager::SetMotionReduced(bool reduced) { SetSwitch(ReduceMotionKey, reduced); }
bool SaveManager::IsHoldAssistEnabled() { return Prefs().Int(HoldAssistKey, 0) == 1; }
void SaveManager::SetHoldAssistEnabled(bool enabled) { SetSwitch(HoldAssistKey, enabled); }

std::string SaveManager::GetLanguage() {
  // Until the player chooses, the game speaks the device's language (the choice is never
  // written for them, so a device switched to another language is followed too).
  if (!Prefs().Contains(LanguageKey)) return LanguageRegistry::ForDevice(engine::DeviceLanguages::Preferred());
  return LanguageRegistry::Known(Prefs().Text(LanguageKey, "zh"));
}

void SaveManager::SetLanguage(const std::string& language) {
  // Once this key exists, GetLanguage no longer follows the device's languages.
  Prefs().SetText(LanguageKey, language);
  Prefs().Flush();
}

}  // namespace game
