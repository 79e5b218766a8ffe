/*
 * Reads a translation catalogue line by line into finished and unfinished entries, and looks
 * English texts up in the finished ones. Parse collects one entry at a time and stores it when a
 * blank line, a comment, the next msgid or the end of the text closes it; a fault empties the
 * whole result. It also makes sure that the number mark occurs equally often, and at most once, on
 * both sides of a translated entry. Translate depends on that when it puts a number back into a
 * translation.
 */
#include "engine/assets/TextCatalogue.h"

#include "engine/assets/AssetStore.h"

namespace engine {
namespace {

// Translate replaces exactly two characters for this mark, so its length must be changed there
// too.
constexpr const char* NumberMark = "%d";

// Counts occurrences that do not overlap. `part` must not be empty, or the search would never move
// on.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Where the one run of digits of `text` starts and how long it is; false when it has none or
/// more than one.
bool OneNumber(const std::string& text, size_t& start, size_t& length) {
  // "Level 12" gives start 6 and length 2. "Wave 2 of 5" has two runs and fails, and so does
  // "1.5". After a failure `start` and `length` may hold the first run, so they count only when
  // the result is true.
  size_t runs = 0;
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (++runs > 1) return false;
    start = i;
    length = end - i;
    i = end;
  }
  return runs == 1;
}

bool ValidUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0, n = s.size(); i < n;) {
    unsigned char c = p[i];
    // The high bits of the lead byte give the length of the character: 0xC3 shifted right by 5 is
    // 6, so two bytes. A continuation byte in the lead position gets 0 and is refused.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The second test catches a character cut off by the end of the text, before the loop below
    // would read past it.
    if (len == 0 || i + len > n) return false;
    for (size_t k = 1; k < len; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

/// The text of a quoted string that starts at `line[at]`, with its escapes read.
bool Quoted(const std::string& line, size_t at, std::string& out, std::string& why) {
  // `at` may be npos when nothing follows the keyword, and this comparison catches that as well.
  if (at >= line.size() || line[at] != '"') return why = "a text must be in double quotes", false;
  size_t i = at + 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    char c = line[i];
    if (c != '\\') {
      // Text is appended to what `out` already holds, which is how a string over several lines is
      // joined.
      out += c;
      continue;
    }
    // A backslash as the last character leaves the loop here and is reported below as a missing
    // closing quote.
    if (++i >= line.size()) break;
    switch (line[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
      case '\\':
        out += line[i];
        break;
      default:
        return why = std::string("unknown escape \\") + line[i], false;
    }
  }
  if (i >= line.size()) return why = "the closing double quote is missing", false;
  for (++i; i < line.size(); ++i)
    if (line[i] != ' ' && line[i] != '\t') return why = "something follows the closing double quote", false;
  return true;
}

// The word must be followed by a space or the end of the line, so "msgid_plural" and "msgstr[0]"
// do not pass for "msgid" and "msgstr".
bool StartsWithWord(const std::string& line, const std::string& word) {
  return line.compare(0, word.size(), word) == 0 && (line.size() == word.size() || line[word.size()] == ' ');
}

}  // namespace

bool TextCatalogue::Parse(const std::string& source, TextCatalogue& out, std::string& error) {
  out = TextCatalogue();
  if (!ValidUtf8(source)) return error = "the file is not UTF-8", false;
  // Drops a leading byte order mark, which would otherwise become part of the first line and hide
  // its keyword.
  std::string text = source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? source.substr(3) : source;

  struct Entry {
    std::string id, str;
    bool hasId = false, hasStr = false, fuzzy = false;
    int line = 0;
  } entry;
  std::string* last = nullptr;  // the string a continuation line adds to
  int lineNumber = 0;
  std::string why;

  auto fail = [&](int line, const std::string& reason) {
    error = "line " + std::to_string(line) + ": " + reason;
    // Entries stored before the fault are dropped too, so the caller never gets half a catalogue.
    out = TextCatalogue();
    return false;
  };
  // Ends the entry being read; false (with the error) when it is not a whole one.
  auto finish = [&]() {
    // The entry is copied and reset before the checks, so the next one starts clean. `last` is
    // reset with it, so a quoted line after a blank line is refused instead of being added to a
    // closed entry.
    Entry done = entry;
    entry = Entry();
    last = nullptr;
    // Blank lines and comments alone close nothing. A fuzzy flag followed by a blank line is
    // dropped here.
    if (!done.hasId && !done.hasStr) return true;
    if (!done.hasStr) return fail(done.line, "msgid \"" + done.id + "\" has no msgstr");
    if (done.id.empty()) return true;  // the header: who translated it, and when
    // Both maps are searched, so a text cannot be finished in one place and unfinished in another.
    if (out._entries.count(done.id) || out._unfinished.count(done.id))
      return fail(done.line, "msgid \"" + done.id + "\" is given twice");
    size_t marks = Count(done.id, NumberMark);
    if (marks > 1) return fail(done.line, "msgid \"" + done.id + "\" holds %d more than once");
    // An empty msgstr is let through as not translated yet. "Level %d" with "Niveau" is refused,
    // because the number would be lost.
    if (!done.str.empty() && Count(done.str, NumberMark) != marks)
      return fail(done.line, "the msgstr of \"" + done.id + "\" must hold %d as often as its msgid");
    (done.fuzzy || done.str.empty() ? out._unfinished : out._entries)[done.id] = done.str;
    return true;
  };

  size_t start = 0;
  // Using <= gives the last line its turn even when it is empty. The step to size + 1 after a line
  // without a newline ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    // Accepts files with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
      if (!finish()) return false;
      continue;
    }
    line = line.substr(first);
    if (line[0] == '#') {
      // A comment after a whole entry begins the next one; "#, fuzzy" marks it unfinished.
      if (entry.hasStr && !finish()) return false;
      if (line.compare(0, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos) entry.fuzzy = true;
      continue;
    }
    if (line[0] == '"') {
      if (!last) return fail(lineNumber, "a text line that follows no msgid or msgstr");
      if (!Quoted(line, 0, *last, why)) return fail(lineNumber, why);
      continue;
    }
    if (StartsWithWord(line, "msgid")) {
      // A new msgid closes a whole entry, so no blank line is needed between entries.
      if (entry.hasStr && !finish()) return false;
      if (entry.hasId) return fail(entry.line, "msgid \"" + entry.id + "\" has no msgstr");
      entry.hasId = true;
      entry.line = lineNumber;
      // The search starts at 5, just past the keyword.
      if (!Quoted(line, line.find_first_not_of(' ', 5), entry.id, why)) return fail(lineNumber, why);
      last = &entry.id;
      continue;
    }
    if (StartsWithWord(line, "msgstr")) {
      if (!entry.hasId) return fail(lineNumber, "msgstr without a msgid before it");
      if (entry.hasStr) return fail(lineNumber, "a second msgstr for msgid \"" + entry.id + "\"");
      entry.hasStr = true;
      if (!Quoted(line, line.find_first_not_of(' ', 6), entry.str, why)) return fail(lineNumber, why);
      last = &entry.str;
      continue;
    }
    // These forms would be refused below anyway; they are told apart to give a more helpful
    // reason.
    if (line.compare(0, 7, "msgctxt") == 0 || line.compare(0, 12, "msgid_plural") == 0 ||
        line.compare(0, 7, "msgstr[") == 0)
      return fail(lineNumber, "contexts and plural forms are not used: give each English text one msgid");
    return fail(lineNumber, "expected msgid, msgstr, a quoted text or a # comment");
  }
  // Closes an entry that runs up to the end of the text, so its faults still decide the result.
  return finish();
}

bool TextCatalogue::Load(const std::string& virtualPath, TextCatalogue& out, std::string& error) {
  std::string text, reason;
  if (!AssetStore::ReadText(virtualPath, MaxFileBytes, text, reason)) {
    error = virtualPath + ": " + reason;
    out = TextCatalogue();
    return false;
  }
  if (!Parse(text, out, reason)) {
    error = virtualPath + ": " + reason;
    return false;
  }
  return true;
}

std::optional<std::string> TextCatalogue::Translate(const std::string& english) const {
  auto exact = _entries.find(english);
  // The exact entry is tried first, so "Level 1" may have a translation of its own beside "Level
  // %d".
  if (exact != _entries.end()) return exact->second;
  size_t start = 0, length = 0;
  if (!OneNumber(english, start, length)) return std::nullopt;
  std::string key = english;
  // "Level 12" becomes the key "Level %d". If that maps to "Niveau %d", the digits are put back to
  // give "Niveau 12".
  key.replace(start, length, NumberMark);
  auto pattern = _entries.find(key);
  if (pattern == _entries.end()) return std::nullopt;
  std::string out = pattern->second;
  // The find cannot fail: a key with the mark is stored as finished only if its translation holds
  // it too. The digits are copied as text, so leading zeros stay.
  out.replace(out.find(NumberMark), 2, english.substr(start, length));
  return out;
}

// Follows the same steps as Translate and must be kept in line with it. The key "Level %d" covers
// "Level 7" but not "Level 1-2", which holds two numbers.
bool TextCatalogue::KeyCovers(const std::string& key, const std::string& english) {
  if (key == english) return true;
  size_t start = 0, length = 0;
  if (!OneNumber(english, start, length)) return false;
  std::string pattern = english;
  pattern.replace(start, length, NumberMark);
  return pattern == key;
}

}  // namespace engine
