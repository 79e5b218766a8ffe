#pragma once
#include <string>

namespace engine {

/// Where a path leads through symbolic links, followed one by one, so that a link to a file not
/// made yet (which the system does not follow) leads to the place that file will have.
class LinkChain {
 public:
  /// As many links as the system follows before it gives up (ELOOP).
  static constexpr int MaxLinks = 40;

  /// `path` itself when it is not a link (or nothing is there); otherwise what its chain of links
  /// ends on, a link's relative target taken from the link's folder. False, with the reason,
  /// for a loop, a chain longer than MaxLinks or a link that cannot be read.
  static bool Follow(const std::string& path, std::string& target, std::string& reason);
};

}  // namespace engine
