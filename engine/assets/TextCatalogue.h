#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// The texts of one language, keyed by their English words: a gettext catalogue (.po) that a
/// translator edits alone. Read: `msgid`/`msgstr` pairs (strings over several lines, the
/// escapes \n \t \" \\), `#` comments. The header (the empty msgid), entries with an empty
/// msgstr and entries flagged `#, fuzzy` are not translations yet, as for gettext's own tools.
/// An entry may stand for every text that differs only in one whole number: its English and its
/// translation each hold `%d` once, where the number goes ("Level %d").
class TextCatalogue {
 public:
  /// A file of at most this size is read; a larger one is refused.
  static constexpr int64_t MaxFileBytes = 1 << 20;

  /// All the entries of `text`, or none with a reason that names the line ("line 12: ...").
  static bool Parse(const std::string& text, TextCatalogue& out, std::string& error);
  /// Parse of the asset at `virtualPath`; the reason names the file too.
  static bool Load(const std::string& virtualPath, TextCatalogue& out, std::string& error);

  /// The translation of `english`: its own entry, else the entry of its words with `%d` where
  /// its one number is; nothing when there is neither.
  std::optional<std::string> Translate(const std::string& english) const;
  /// Whether `english` would be translated by an entry with this key (the key itself or, for a
  /// `%d` key, any text of its pattern).
  static bool KeyCovers(const std::string& key, const std::string& english);

  /// The translations, English first.
  const std::map<std::string, std::string>& Entries() const { return _entries; }
  /// The English of the entries read but not used yet (empty or fuzzy).
  const std::map<std::string, std::string>& Unfinished() const { return _unfinished; }
  bool Empty() const { return _entries.empty(); }

 private:
  std::map<std::string, std::string> _entries;
  std::map<std::string, std::string> _unfinished;
};

}  // namespace engine
