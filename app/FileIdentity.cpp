#include "app/FileIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows before it says ELOOP.
constexpr int MaxLinks = 40;

// The path a missing file will be made at: links followed by hand, since the system follows
// none that dangles; empty for a loop or a link that cannot be read.
std::string ResolveMissing(const std::string& path) {
  std::error_code error;
  fs::path at = fs::absolute(path, error);
  if (error) return {};
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (hops == MaxLinks) return {};
    fs::path target = fs::read_symlink(at, error);
    if (error) return {};
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  fs::path resolved = fs::weakly_canonical(at, error);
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
