/*
 * Resolves a path one link at a time with lstat, which looks at the link itself, so a missing
 * target simply ends the chain.
 */
#include "engine/core/LinkChain.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace engine {

bool LinkChain::Follow(const std::string& path, std::string& target, std::string& reason) {
  namespace fs = std::filesystem;
  fs::path at = path;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // Forty links are followed; a forty-first is refused.
    if (hops == MaxLinks) {
      reason = "a loop of symbolic links, or a chain of more than " + std::to_string(MaxLinks);
      return false;
    }
    std::error_code error;
    fs::path next = fs::read_symlink(at, error);
    if (error) {
      reason = "a symbolic link that cannot be read: " + error.message();
      return false;
    }
    // A link "a/b" to "c" leads to "a/c".
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  target = at.string();
  return true;
}

}  // namespace engine
