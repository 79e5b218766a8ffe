// The save file's text: Parse never throws or crashes, what it accepts survives a round trip
// through Write unchanged (a save must read back as it was written), and Write can always put it
// back in no more bytes than it was read from (the store's size limit holds for what it writes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/PreferencesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Two keys of the game's own, declared as the game declares them.
  static const engine::PreferencesFile::Kinds declared = {{"PassedLevelCount", engine::PreferenceKind::Int},
                                                          {"Language", engine::PreferenceKind::Text}};
  engine::PreferencesFile::Parsed parsed = engine::PreferencesFile::Parse(text, declared);
  if (!parsed.ok) return 0;
  bool replaced = false;
  std::string written = engine::PreferencesFile::Write(parsed.values, replaced);
  engine::PreferencesFile::Parsed again = engine::PreferencesFile::Parse(written, declared);
  if (!again.ok) std::abort();
  // Bytes that are not UTF-8 become U+FFFD on the way out; everything else must be the same.
  if (!replaced && again.values != parsed.values) std::abort();
  std::string fitted = engine::PreferencesFile::Write(parsed.values, replaced, static_cast<int64_t>(size));
  if (!replaced && fitted.size() > size) std::abort();
  engine::PreferencesFile::Parsed fittedAgain = engine::PreferencesFile::Parse(fitted, declared);
  if (!fittedAgain.ok || fittedAgain.values != again.values) std::abort();
  return 0;
}
