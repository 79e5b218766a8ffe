#include "app/FileIdentity.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/LinkChain.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The path a missing file will be made at (the system follows no link that dangles); empty for
// a loop or a link that cannot be read.
std::string ResolveMissing(const std::string& path) {
  std::error_code error;
  std::string target, reason;
  fs::path absolute = fs::absolute(path, error);
  if (error || !engine::LinkChain::Follow(absolute.string(), target, reason)) return {};
  fs::path resolved = fs::weakly_canonical(target, error);
  return error ? std::string() : resolved.lexically_normal().string();
}

}  // namespace

FileIdentity FileIdentity::Of(const std::string& path) {
  FileIdentity identity;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode)) {
      identity._kind = Kind::Existing;
      identity._device = st.st_dev;
      identity._inode = st.st_ino;
    }
    return identity;
  }
  if (errno != ENOENT) return identity;
  identity._resolved = ResolveMissing(path);
  if (!identity._resolved.empty()) identity._kind = Kind::NotYet;
  return identity;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
  if (_kind != other._kind || _kind == Kind::None) return false;
  if (_kind == Kind::Existing) return _device == other._device && _inode == other._inode;
  return _resolved == other._resolved;
}

}  // namespace app
