#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// The durable key-value store of 32-bit integers and texts. Values live in memory and reach
/// the disk on Flush(), which replaces the file atomically: a crash or kill during a flush
/// leaves the last flushed state intact. Main thread only.
class Preferences {
 public:
  /// The store the game uses (opened by the Application at boot).
  static Preferences& Shared();

  /// Reads `path` (a missing file is an empty store). A file that cannot be read or parsed is
  /// moved aside as `<path>.corrupt` with one warning, and the store starts empty. A leftover
  /// temporary file from an interrupted flush is removed. Forgets values held before.
  void Open(const std::string& path);
  /// Forgets all values and the file: an in-memory store (tests, benchmarks).
  void OpenInMemory();
  const std::string& FilePath() const { return _path; }

  int32_t Int(const std::string& key, int32_t defaultValue = 0) const;
  std::string Text(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int32_t value);
  void SetText(const std::string& key, const std::string& value);
  bool Contains(const std::string& key) const;
  void Remove(const std::string& key);
  void Clear();

  /// Writes every value to the file. On failure (unwritable folder, full disk) the values stay
  /// in memory, the old file stays intact, one warning is logged (once per failing streak) and
  /// false is returned; a later flush that can write does. Without a file it does nothing.
  bool Flush();
  /// Number of successful writes to disk; tests and the save-safety check read it.
  int64_t FlushCount() const { return _flushCount; }

 private:
  using Value = std::variant<int32_t, std::string>;
  std::map<std::string, Value> _values;
  std::string _path;
  bool _warnedFlushFailure = false;
  int64_t _flushCount = 0;
};

}  // namespace engine
