#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Reads a file that the game is handed (a scene, a replay) the way such files must be read:
/// only a regular file, never blocking, never past a limit.
class RegularFile {
 public:
  /// The whole of `path` into `out`. False, with the reason in `reason` ("no such file", "a FIFO,
  /// not a regular file", "larger than the limit of N bytes", the system's error), when the path
  /// is missing, is not a regular file (followed through symbolic links: a FIFO, a device, a
  /// folder), holds more than `maxBytes` (checked before reading and again while reading, for a
  /// file that grows) or cannot be read. A FIFO is seen and refused, not waited on.
  static bool Read(const std::string& path, int64_t maxBytes, std::string& out, std::string& reason);
};

}  // namespace engine
