/*
 * Sends bytes to a file straight through the system's calls, with no buffer between. Open yields a
 * descriptor that Write and Close use. The first failure is kept in _failure, which stops later
 * writes and makes Close return false until the next Open clears it.
 */
#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Open(const std::string& path, std::string& reason) {
  // A file still open is closed first so that its descriptor is not lost; its failure is dropped
  // with the clear below.
  Close();
  _path = path;
  _failure.clear();
  // O_NONBLOCK only for the open: a FIFO without a reader fails with ENXIO instead of waiting.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    reason = errno == ENXIO ? std::string("a FIFO that nothing reads") : std::strerror(errno);
    return false;
  }
  // Later writes should wait when a pipe is full; left non-blocking, they would fail with EAGAIN.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return false;
  }
  _fd = fd;
  return true;
}

void OutputFile::Fail(const std::string& reason) {
  if (_failure.empty()) _failure = "cannot write " + _path + ": " + reason;
}

bool OutputFile::Write(std::string_view data) {
  if (_fd < 0 || !_failure.empty()) return false;
  size_t done = 0;
  while (done < data.size()) {
    // One call may take only part of the data: after 4 of 10 bytes, the next starts at byte 4 with
    // 6 left.
    ssize_t n = ::write(_fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? std::strerror(errno) : "nothing was written");
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool OutputFile::Close() {
  if (_fd < 0) return _failure.empty();
  // Some file systems report a failed write only when the file is closed.
  if (::close(_fd) != 0 && errno != EINTR) Fail(std::strerror(errno));
  _fd = -1;
  return _failure.empty();
}

bool OutputFile::WriteWhole(const std::string& path, std::string_view data, std::string& error) {
  OutputFile file;
  std::string reason;
  if (!file.Open(path, reason)) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  if (file.Write(data) && file.Close()) return true;
  error = file.Failure();
  return false;
}

}  // namespace engine
