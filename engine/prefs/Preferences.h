#pragma once
#include <cstdint>
#include <string>

#include "engine/prefs/PreferenceKind.h"
#include "engine/prefs/PreferencesFile.h"

namespace engine {

/// The durable key-value store of 32-bit integers and texts. Values live in memory and reach
/// the disk on Flush(), which replaces the file atomically: a crash or kill during a flush
/// leaves the last flushed state intact. One game at a time writes a given file: the store
/// holds a lock beside it from Open() to the next Open() or its end (docs/prefs-format.md).
/// Main thread only.
class Preferences {
 public:
  /// The largest file Open() reads; a longer one counts as damaged and is never read whole.
  static constexpr int64_t MaxFileBytes = 1024 * 1024;

  /// An empty in-memory store; Open gives it a file.
  Preferences() = default;
  /// Lets go of the lock; it does not flush (the Application flushes at the end of a run).
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// The store the game uses (opened by the Application at boot).
  static Preferences& Shared();

  /// Says what `key` holds. A file in which it holds the other kind counts as damaged (kept
  /// aside, not loaded), and setting it to the other kind is refused with an error line.
  /// Declare before Open(); declarations outlive Open() and OpenInMemory().
  void Declare(const std::string& key, PreferenceKind kind);

  /// Reads `path` (a missing file is an empty store). Forgets values held before.
  /// - Something other than a regular file at `path` (a FIFO, a device, a folder) is neither
  ///   read nor touched: one warning, and the store stays in memory.
  /// - Another game holding the file: one warning; its values are read, nothing is written.
  /// - A file that cannot be read or parsed, is larger than MaxFileBytes, or holds a declared
  ///   key of the other kind is moved aside as `<path>.corrupt` with one warning, and the store
  ///   starts empty.
  /// Temporary files left by an interrupted save are removed (by the game holding the file).
  void Open(const std::string& path);
  /// Forgets all values and the file: an in-memory store (tests, benchmarks).
  void OpenInMemory();
  /// The path given to Open(); empty for an in-memory store.
  const std::string& FilePath() const { return _path; }
  /// True when Flush() writes a file: not in memory, not refused, not held by another game.
  bool WritesFile() const { return _role == Role::Owner || _role == Role::Unlocked; }

  /// The integer under `key`; `defaultValue` when there is none or it holds a text.
  int32_t Int(const std::string& key, int32_t defaultValue = 0) const;
  /// The text under `key`; `defaultValue` when there is none or it holds an integer.
  std::string Text(const std::string& key, const std::string& defaultValue = "") const;
  /// Keeps `value` under `key` in memory until the next Flush; refused for a key declared
  /// as a text.
  void SetInt(const std::string& key, int32_t value);
  /// Keeps `value` under `key` in memory until the next Flush; refused for a key declared
  /// as an integer.
  void SetText(const std::string& key, const std::string& value);
  /// A value of either kind is kept under `key`.
  bool Contains(const std::string& key) const;
  /// Forgets `key` (on disk at the next Flush).
  void Remove(const std::string& key);
  /// Forgets every value (on disk at the next Flush); declarations stay.
  void Clear();

  /// Writes every value to the file. On failure (unwritable folder, full disk) the values stay
  /// in memory, the old file stays intact, one warning is logged (once per failing streak) and
  /// false is returned; a later flush that can write does. A store that writes no file (in
  /// memory, refused, held by another game) does nothing and returns true.
  bool Flush();
  /// Number of successful writes to disk; tests and the save-safety check read it.
  int64_t FlushCount() const { return _flushCount; }
  /// True when the last Open() found the file damaged and moved it aside as `<path>.corrupt`:
  /// the path holds nothing until the next Flush() writes the defaults there.
  bool SetDamagedAside() const { return _setDamagedAside; }

 private:
  enum class Role {
    Memory,    ///< no file
    Refused,   ///< the path is not a regular file; nothing there is touched
    Unlocked,  ///< the lock could not be taken yet (no folder); Flush() tries again
    Owner,     ///< holds the lock: the only writer
    Guest,     ///< another game holds the lock: reads, never writes
  };
  enum class LockResult { Taken, InUse, Failed };

  LockResult TakeLock(std::string& reason);
  void ReleaseLock();
  void RemoveLeftoverTemporaries();
  void Load();
  bool KeepDamagedAside(std::string& reason);
  /// True, with an error line, when `key` is declared to hold another kind than `given`.
  bool DeclaredOtherwise(const std::string& key, PreferenceKind given, const char* setter) const;

  PreferencesFile::Values _values;
  PreferencesFile::Kinds _kinds;
  std::string _path;    // as given, for messages
  std::string _target;  // where the file really is: a symlink at `_path` is followed
  Role _role = Role::Memory;
  int _lockFd = -1;
  bool _damagedInPlace = false;  // a damaged file still at `_target`: kept aside before a write
  bool _setDamagedAside = false;
  bool _warnedFlushFailure = false;
  int64_t _flushCount = 0;
};

}  // namespace engine
