#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/PreferenceKind.h"

namespace engine {

/// The text of a preference file (docs/prefs-format.md), with no file, log or other state:
/// what the store reads and writes, and what a fuzzer can feed.
class PreferencesFile {
 public:
  using Value = std::variant<int32_t, std::string>;
  using Values = std::map<std::string, Value>;
  /// Keys whose kind is known; any other key may hold either kind.
  using Kinds = std::map<std::string, PreferenceKind>;

  struct Parsed {
    /// The text is a store file the game can use.
    bool ok = false;
    /// Every value of the file when `ok`; empty otherwise.
    Values values;
    /// Why the text was refused, for a log line; empty when `ok`.
    std::string reason;
  };

  /// All or nothing: one entry that is not {"int": n} in 32-bit range or {"text": s}, or one
  /// declared key holding the other kind, refuses the whole text. Never throws.
  static Parsed Parse(std::string_view text, const Kinds& declared = {});

  /// The file's text, keys sorted: indented, with a final newline, while that takes at most
  /// `maxBytes`; otherwise on one line, which is never longer than any text Parse accepts for
  /// these values, so what was read can always be written back. A text still longer than
  /// `maxBytes` is the caller's to refuse. Bytes that are not UTF-8 become U+FFFD, and
  /// `replaced` says so (memory keeps the exact bytes; JSON cannot carry them).
  static std::string Write(const Values& values, bool& replaced,
                           int64_t maxBytes = std::numeric_limits<int64_t>::max());
};

}  // namespace engine
