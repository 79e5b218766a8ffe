#pragma once
#include <string>
#include <string_view>

namespace engine {

/// A first pass over JSON text, before the parser: what the parser would pass over silently or
/// pay for dearly. It takes a NUL byte for the end of the text (what follows went unread) and
/// builds every level of nesting before a reader can count them.
class JsonScan {
 public:
  /// Where a text fails the scan; `what` is empty when it does not.
  struct Fault {
    int line = 0;  ///< from 1
    std::string what;
  };

  /// Refuses a control byte (below 0x20 but tab, line feed and carriage return, or DEL) outside
  /// strings and any below 0x20 inside one (JSON has them escaped), and arrays and objects that
  /// nest deeper than `maxDepth`. With `comments`, `//` and `/* */` comments are skipped as the
  /// reader skips them; their text counts as outside strings.
  static Fault Check(std::string_view text, int maxDepth, bool comments);
};

}  // namespace engine
