#include "engine/prefs/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"

// File layout (docs/prefs-format.md):
//   {"version": 1, "values": {"Key": {"int": 5}, "Name": {"text": "..."}}}
// Each value is an object with exactly one member so that the text "5" and the int 5 stay
// apart across a restart.

namespace engine {
namespace {

using Json = nlohmann::json;
using StoredValue = std::variant<int32_t, std::string>;

constexpr int FormatVersion = 1;

std::string ErrnoText(int error) { return std::strerror(error); }

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& out, std::string& reason) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a file stands where a folder on the path should be; there is no store yet,
    // and Flush() reports the real problem.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    reason = ErrnoText(errno);
    return ReadResult::Failed;
  }
  out.clear();
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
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

// All or nothing: a file with one bad entry is treated as corrupt as a whole, so the store
// never starts from a half-understood state (the bad file is kept aside for inspection).
bool ParseValues(const std::string& text, std::map<std::string, StoredValue>& values,
                 std::string& reason) {
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    reason = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    reason = "the top level is not an object";
    return false;
  }
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() ||
      version->get<int64_t>() != FormatVersion) {
    reason = "unknown or missing \"version\"";
    return false;
  }
  auto entries = root.find("values");
  if (entries == root.end() || !entries->is_object()) {
    reason = "missing \"values\" object";
    return false;
  }
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    const Json& entry = it.value();
    if (!entry.is_object() || entry.size() != 1) {
      reason = "value of \"" + it.key() + "\" is not {\"int\": n} or {\"text\": s}";
      return false;
    }
    auto number = entry.find("int");
    auto text = entry.find("text");
    if (number != entry.end()) {
      bool fits = false;
      int64_t n = 0;
      if (number->is_number_unsigned()) {
        uint64_t u = number->get<uint64_t>();
        fits = u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        n = static_cast<int64_t>(u);
      } else if (number->is_number_integer()) {
        n = number->get<int64_t>();
        fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
      }
      if (!fits) {
        reason = "\"" + it.key() + "\" is not a 32-bit integer";
        return false;
      }
      values[it.key()] = static_cast<int32_t>(n);
    } else if (text != entry.end() && text->is_string()) {
      values[it.key()] = text->get<std::string>();
    } else {
      reason = "value of \"" + it.key() + "\" is not {\"int\": n} or {\"text\": s}";
      return false;
    }
  }
  return true;
}

std::string Serialize(const std::map<std::string, StoredValue>& values) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) {
    if (const int32_t* n = std::get_if<int32_t>(&value))
      entries[key] = Json{{"int", *n}};
    else
      entries[key] = Json{{"text", std::get<std::string>(value)}};
  }
  Json root = {{"version", FormatVersion}, {"values", std::move(entries)}};
  try {
    return root.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
  } catch (const Json::type_error&) {
    // JSON cannot carry bytes that are not UTF-8. Saving the rest matters more than
    // failing every flush over one such text; memory keeps the exact bytes.
    Log::Warning("Preferences: a key or text is not valid UTF-8 and is saved with replacement "
                 "characters");
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  }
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

// Writes `data` to `path` so that a crash at any point leaves either the old or the new file.
bool ReplaceFile(const std::string& path, const std::string& data, std::string& reason) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::string folder = parent.empty() ? std::string(".") : parent.string();
  if (!parent.empty()) {
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) {
      reason = "cannot create folder " + folder + ": " + error.message();
      return false;
    }
  }

  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    reason = "cannot replace the file: " + ErrnoText(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  return SyncFolder(folder, reason);
}

}  // namespace

Preferences& Preferences::Shared() {
  static Preferences shared;
  return shared;
}

void Preferences::Open(const std::string& path) {
  OpenInMemory();
  if (path.empty()) return;
  _path = path;

  // An interrupted flush; the real file is still the last good state.
  ::unlink((path + ".tmp").c_str());

  std::string text;
  std::string reason;
  ReadResult read = ReadWholeFile(path, text, reason);
  if (read == ReadResult::Missing) return;
  if (read == ReadResult::Ok) {
    std::map<std::string, Value> loaded;
    if (ParseValues(text, loaded, reason)) {
      _values = std::move(loaded);
      return;
    }
  }

  const std::string aside = path + ".corrupt";
  std::string message = "Preferences file " + path + " could not be read (" + reason +
                        "); starting with defaults";
  if (::rename(path.c_str(), aside.c_str()) == 0)
    message += ", the old file is kept as " + aside;
  else
    message += ", and it could not be moved to " + aside + ": " + ErrnoText(errno);
  Log::Warning(message);
}

void Preferences::OpenInMemory() {
  _values.clear();
  _path.clear();
  _warnedFlushFailure = false;
  _flushCount = 0;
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

void Preferences::SetInt(const std::string& key, int32_t value) { _values[key] = value; }

void Preferences::SetText(const std::string& key, const std::string& value) {
  _values[key] = value;
}

bool Preferences::Contains(const std::string& key) const { return _values.count(key) > 0; }

void Preferences::Remove(const std::string& key) { _values.erase(key); }

void Preferences::Clear() { _values.clear(); }

bool Preferences::Flush() {
  if (_path.empty()) return true;
  std::string reason;
  if (!ReplaceFile(_path, Serialize(_values), reason)) {
    if (!_warnedFlushFailure)
      Log::Warning("Preferences could not be saved to " + _path + ": " + reason);
    _warnedFlushFailure = true;
    return false;
  }
  _warnedFlushFailure = false;
  ++_flushCount;
  return true;
}

}  // namespace engine
