#pragma once
#include <cstdint>
#include <string>

namespace app {

/// Which file a path names, so that two spellings of one file compare equal: a regular file by
/// its device and inode (links, hard links, `./x` and `x` alike), a path where nothing is yet by
/// its place once every link and dot on the way is resolved (a dangling link counts as the
/// file it names). Anything else (a device such as /dev/null, a FIFO, a folder, a link loop)
/// is not compared: each option's own checks deal with it.
class FileIdentity {
 public:
  static FileIdentity Of(const std::string& path);

  /// False for what is not compared; such an identity equals nothing.
  bool Comparable() const { return _kind != Kind::None; }
  bool operator==(const FileIdentity& other) const;

 private:
  enum class Kind { None, Existing, NotYet };
  Kind _kind = Kind::None;
  uint64_t _device = 0, _inode = 0;
  std::string _resolved;
};

}  // namespace app
