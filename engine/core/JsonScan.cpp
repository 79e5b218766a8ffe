/*
 * Walks the text once with a small state machine (outside, string, line comment, block comment)
 * and returns at the first fault, with the line it stands on. Brackets count towards the depth
 * only outside strings and comments. Grammar is left alone: mismatched brackets or an unclosed
 * string pass.
 */
#include "engine/core/JsonScan.h"

#include <cstdio>

namespace engine {
namespace {

std::string ControlByte(unsigned char c, const char* where) {
  if (c == 0) return std::string("a NUL byte ") + where;
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", c);
  return std::string("a control byte (") + hex + ") " + where;
}

// Takes an unsigned byte, so the bytes of UTF-8 sequences (0x80 and up) pass.
bool ControlOutside(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

}  // namespace

JsonScan::Fault JsonScan::Check(std::string_view text, int maxDepth, bool comments) {
  enum class At { Outside, String, LineComment, BlockComment };
  At at = At::Outside;
  int line = 1, depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (at == At::String) {
      // This also refuses a raw line feed, so strings need no line counting.
      if (c < 0x20) return {line, ControlByte(c, "in a string")};
      if (c == '"') {
        at = At::Outside;
      } else if (c == '\\' && i + 1 < text.size()) {
        // The escaped byte is the string's; a raw control byte there is refused all the same.
        const unsigned char next = static_cast<unsigned char>(text[++i]);
        if (next < 0x20) return {line, ControlByte(next, "in a string")};
      }
      continue;
    }
    if (ControlOutside(c)) return {line, ControlByte(c, "outside a string")};
    if (c == '\n') {
      ++line;
      if (at == At::LineComment) at = At::Outside;
      continue;
    }
    if (at == At::LineComment) continue;
    if (at == At::BlockComment) {
      if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
        at = At::Outside;
        ++i;
      }
      continue;
    }
    switch (c) {
      case '"':
        at = At::String;
        break;
      case '[':
      case '{':
        // With `maxDepth` 2, "[[[" fails at the third bracket, when `depth` becomes 3.
        if (++depth > maxDepth) return {line, "nests deeper than " + std::to_string(maxDepth) + " levels"};
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      case '/':
        if (comments && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
          at = text[i + 1] == '/' ? At::LineComment : At::BlockComment;
          ++i;
        }
        break;
      default:
        break;
    }
  }
  return {};
}

}  // namespace engine
