#include "engine/prefs/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "engine/core/LinkChain.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Names for the refusal line.
const char* FileTypeName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "something other than a file";
}

enum class ReadResult { Ok, Missing, NotRegular, TooLarge, Failed };

// Never blocks (a FIFO is opened without waiting for a writer) and never reads past `limit`.
ReadResult ReadRegularFile(const std::string& path, int64_t limit, std::string& out, std::string& reason) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR: a file stands where a folder on the path should be; there is no store yet,
    // and Flush() reports the real problem.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    reason = ErrnoText(errno);
    return ReadResult::Failed;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    reason = ErrnoText(errno);
    ::close(fd);
    return ReadResult::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = FileTypeName(st.st_mode);
    ::close(fd);
    return ReadResult::NotRegular;
  }
  const std::string tooLarge = "larger than the limit of " + std::to_string(limit) + " bytes";
  if (st.st_size > limit) {
    reason = tooLarge;
    ::close(fd);
    return ReadResult::TooLarge;
  }
  out.clear();
  out.reserve(static_cast<size_t>(st.st_size));
  // The file may grow while it is read: one byte past the limit is enough to know.
  char buffer[16384];
  for (;;) {
    size_t room = static_cast<size_t>(limit + 1) - out.size();
    ssize_t n = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
      if (static_cast<int64_t>(out.size()) > limit) {
        reason = tooLarge;
        ::close(fd);
        return ReadResult::TooLarge;
      }
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      reason = ErrnoText(errno);
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

bool WriteAll(int fd, const std::string& data, std::string& reason) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = "write failed: " + ErrnoText(errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::string& folder, std::string& reason) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = "cannot open folder " + folder + ": " + ErrnoText(errno);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  // Some file systems cannot sync a folder at all; that is not a failed save.
  if (!ok && (errno == EINVAL || errno == ENOTSUP)) ok = true;
  if (!ok) reason = "cannot sync folder " + folder + ": " + ErrnoText(errno);
  ::close(fd);
  return ok;
}

bool CreateFolderOf(const std::string& path, std::string& reason) {
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return true;
  std::error_code error;
  fs::create_directories(parent, error);
  if (!error) return true;
  reason = "cannot create folder " + parent.string() + ": " + error.message();
  return false;
}

// Temporary files are `<name>.<pid>-<hex>.tmp` beside the file; `<name>.tmp` is the one name
// older versions used.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string suffix = ".tmp";
  if (entry == name + suffix) return true;
  if (entry.size() < name.size() + 1 + suffix.size()) return false;
  if (entry.compare(0, name.size() + 1, name + ".") != 0) return false;
  if (entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  std::string middle = entry.substr(name.size() + 1, entry.size() - name.size() - 1 - suffix.size());
  size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size()) return false;
  for (size_t i = 0; i < middle.size(); ++i) {
    char c = middle[i];
    bool ok = i < dash ? (c >= '0' && c <= '9') : i == dash || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (!ok) return false;
  }
  return true;
}

std::string TemporaryName(const std::string& path) {
  // The pid keeps the names of forked copies of one generator apart; O_EXCL does the rest.
  static std::mt19937_64 random{std::random_device{}()};
  static const char* digits = "0123456789abcdef";
  uint64_t n = random();
  std::string hex;
  for (int i = 0; i < 12; ++i, n >>= 4) hex += digits[n & 15];
  return path + "." + std::to_string(::getpid()) + "-" + hex + ".tmp";
}

// Writes `data` to `path` so that a crash at any point leaves either the old or the new file.
bool ReplaceFile(const std::string& path, const std::string& data, std::string& reason) {
  if (!CreateFolderOf(path, reason)) return false;
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    tmp = TemporaryName(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    reason = "cannot create " + tmp + ": " + ErrnoText(errno);
    return false;
  }
  bool ok = WriteAll(fd, data, reason);
  if (ok && ::fsync(fd) != 0) {
    reason = "fsync failed: " + ErrnoText(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    reason = "close failed: " + ErrnoText(errno);
    ok = false;
  }
  // Only a regular file is ever replaced: a device or FIFO put there since Open() stays.
  struct stat st;
  if (ok && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    reason = path + " is now " + FileTypeName(st.st_mode) + ", not a regular file";
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    reason = "cannot replace the file: " + ErrnoText(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  return SyncFolder(FolderOf(path), reason);
}

}  // namespace

Preferences& Preferences::Shared() {
  static Preferences shared;
  return shared;
}

Preferences::~Preferences() { ReleaseLock(); }

void Preferences::Declare(const std::string& key, PreferenceKind kind) { _kinds[key] = kind; }

void Preferences::Open(const std::string& path) {
  OpenInMemory();
  if (path.empty()) return;
  _path = path;

  // A symlink at the path is followed so that the lock and the temporary files lie beside the
  // file it names (two spellings of one file then share one lock), a save replaces that file
  // rather than the link, and a link to a device is refused as the device. A link to a file not
  // made yet leads to where the first save makes it; a loop is refused.
  std::string refusal;
  struct stat st;
  if (LinkChain::Follow(path, _target, refusal) && ::stat(_target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    refusal = FileTypeName(st.st_mode);
  if (!refusal.empty()) {
    _role = Role::Refused;
    Log::Warning("Preferences file " + path + " is not a regular file (" + refusal +
                 "); the store stays in memory and nothing is saved");
    return;
  }

  // The lock needs the folder; a folder that cannot be made yet is Flush()'s to report.
  _role = Role::Unlocked;
  std::string ignored;
  if (CreateFolderOf(_target, ignored)) TakeLock(ignored);
  Load();
}

void Preferences::OpenInMemory() {
  ReleaseLock();
  _values.clear();
  _path.clear();
  _target.clear();
  _role = Role::Memory;
  _damagedInPlace = false;
  _setDamagedAside = false;
  _warnedFlushFailure = false;
  _flushCount = 0;
}

Preferences::LockResult Preferences::TakeLock(std::string& reason) {
  const std::string lockPath = _target + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    reason = "cannot open the lock file " + lockPath + ": " + ErrnoText(errno);
    return LockResult::Failed;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = "the lock file " + lockPath + " is not a regular file";
    ::close(fd);
    return LockResult::Failed;
  }
  // flock, not fcntl: fcntl locks belong to the process and vanish when any descriptor of the
  // file closes, and two stores in one process must exclude each other too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    if (error != EWOULDBLOCK) {
      reason = "cannot lock " + lockPath + ": " + ErrnoText(error);
      ::close(fd);
      return LockResult::Failed;
    }
    char holder[32] = {};
    ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    std::string pid = n > 0 ? std::string(holder, static_cast<size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    _role = Role::Guest;
    Log::Warning("Preferences file " + _path + " is in use by another game" +
                 (pid.empty() ? std::string() : " (process " + pid + ")") + "; this game plays on without saving");
    return LockResult::InUse;
  }
  // Who holds it, for the message of a second game; the lock itself is what counts.
  std::string pid = std::to_string(::getpid()) + "\n";
  bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)noted;
  _lockFd = fd;
  _role = Role::Owner;
  RemoveLeftoverTemporaries();
  return LockResult::Taken;
}

void Preferences::ReleaseLock() {
  if (_lockFd >= 0) ::close(_lockFd);
  _lockFd = -1;
}

void Preferences::RemoveLeftoverTemporaries() {
  // Only the lock holder writes temporary files, so any found now belong to a dead game.
  const fs::path target(_target);
  const std::string name = target.filename().string();
  std::error_code error;
  fs::directory_iterator it(FolderOf(_target), error);
  int removed = 0;
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (!IsTemporaryOf(entry, name)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  if (removed > 0)
    Log::Info("Preferences: removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
              " left beside " + _path + " by an interrupted save");
}

void Preferences::Load() {
  std::string text;
  std::string reason;
  ReadResult read = ReadRegularFile(_target, MaxFileBytes, text, reason);
  if (read == ReadResult::Missing) return;
  if (read == ReadResult::NotRegular) {
    // Replaced by something else between the check in Open() and the read.
    ReleaseLock();
    _role = Role::Refused;
    Log::Warning("Preferences file " + _path + " is not a regular file (" + reason +
                 "); the store stays in memory and nothing is saved");
    return;
  }
  if (read == ReadResult::Ok) {
    PreferencesFile::Parsed parsed = PreferencesFile::Parse(text, _kinds);
    if (parsed.ok) {
      _values = std::move(parsed.values);
      return;
    }
    reason = parsed.reason;
  }

  const std::string aside = _target + ".corrupt";
  std::string message = "Preferences file " + _path + " could not be read (" + reason + "); starting with defaults";
  _damagedInPlace = true;
  std::string why;
  if (_role == Role::Guest) {
    message += "; the game holding it decides what becomes of it";
    _damagedInPlace = false;
  } else if (_role == Role::Unlocked) {
    message += "; it is kept as " + aside + " before anything is saved";
  } else if (KeepDamagedAside(why)) {
    message += ", the old file is kept as " + aside;
    _setDamagedAside = true;
  } else {
    message += ", and it could not be moved to " + aside + ": " + why + "; nothing is saved over it until it is";
  }
  Log::Warning(message);
}

bool Preferences::KeepDamagedAside(std::string& reason) {
  const std::string aside = _target + ".corrupt";
  if (::rename(_target.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
    reason = ErrnoText(errno);
    return false;
  }
  _damagedInPlace = false;
  return true;
}

bool Preferences::DeclaredOtherwise(const std::string& key, PreferenceKind given, const char* setter) const {
  auto it = _kinds.find(key);
  if (it == _kinds.end() || it->second == given) return false;
  Log::Error(std::string("Preferences: \"") + key + "\" is declared to hold " +
             (it->second == PreferenceKind::Int ? "an int" : "a text") + "; " + setter + " is ignored");
  return true;
}

int32_t Preferences::Int(const std::string& key, int32_t defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const int32_t* n = std::get_if<int32_t>(&it->second);
  return n ? *n : defaultValue;
}

std::string Preferences::Text(const std::string& key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : defaultValue;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
  if (DeclaredOtherwise(key, PreferenceKind::Int, "SetInt")) return;
  _values[key] = value;
}

void Preferences::SetText(const std::string& key, const std::string& value) {
  if (DeclaredOtherwise(key, PreferenceKind::Text, "SetText")) return;
  _values[key] = value;
}

bool Preferences::Contains(const std::string& key) const { return _values.count(key) > 0; }

void Preferences::Remove(const std::string& key) { _values.erase(key); }

void Preferences::Clear() { _values.clear(); }

bool Preferences::Flush() {
  if (!WritesFile()) return true;
  std::string reason;
  bool ok = true;
  if (_role == Role::Unlocked) {
    ok = CreateFolderOf(_target, reason);
    if (ok) {
      LockResult lock = TakeLock(reason);
      // Another game took the file first; it said so in one line.
      if (lock == LockResult::InUse) return false;
      ok = lock == LockResult::Taken;
    }
  }
  // Nothing is written over a damaged file that has no copy.
  if (ok && _damagedInPlace && !KeepDamagedAside(reason)) {
    reason = "the damaged file could not be kept as " + _target + ".corrupt: " + reason;
    ok = false;
  }
  if (ok) {
    bool replaced = false;
    std::string data = PreferencesFile::Write(_values, replaced, MaxFileBytes);
    // JSON cannot carry bytes that are not UTF-8. Saving the rest matters more than failing
    // every flush over one such text; memory keeps the exact bytes.
    if (replaced)
      Log::Warning("Preferences: a key or text is not valid UTF-8 and is saved with replacement characters");
    // A file the next start would refuse as too large is not a save: the old one stays.
    if (static_cast<int64_t>(data.size()) > MaxFileBytes) {
      reason = "the values take " + std::to_string(data.size()) + " bytes, more than the limit of " +
               std::to_string(MaxFileBytes) + " bytes that a start reads; the file keeps what it held";
      ok = false;
    } else {
      ok = ReplaceFile(_target, data, reason);
    }
  }
  if (!ok) {
    if (!_warnedFlushFailure) Log::Warning("Preferences could not be saved to " + _path + ": " + reason);
    _warnedFlushFailure = true;
    return false;
  }
  _warnedFlushFailure = false;
  ++_flushCount;
  return true;
}

}  // namespace engine
