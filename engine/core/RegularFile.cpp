/*
 * Reads a regular file into a string under a size limit. The path is opened first and the open
 * descriptor is then examined, so the checks and the reads concern the same file even if the path
 * changes in between. Each way out after the open closes the descriptor, and out is set only on
 * success.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something";
}

}  // namespace

bool RegularFile::Read(const std::string& path, int64_t maxBytes, std::string& out, std::string& reason) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; fstat then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    reason = errno == ENOENT ? std::string("no such file") : std::strerror(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = std::string(KindOf(st.st_mode)) + ", not a regular file";
    ::close(fd);
    return false;
  }
  const std::string tooLarge = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
  if (st.st_size > maxBytes) {
    reason = tooLarge;
    ::close(fd);
    return false;
  }
  std::string text;
  // The size seen here only guides the allocation; the loop below reads to the real end.
  text.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    // One byte past the limit is enough to know that a growing file is too large.
    size_t room = static_cast<size_t>(maxBytes + 1) - text.size();
    // With a limit of 10 and 10 bytes read, room is 1, so the request is never empty and a result
    // of 0 means the end of the file.
    ssize_t n = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
      if (static_cast<int64_t>(text.size()) > maxBytes) {
        reason = tooLarge;
        ::close(fd);
        return false;
      }
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  out = std::move(text);
  return true;
}

}  // namespace engine
