#pragma once
#include <string>
#include <string_view>

namespace engine {

/// A file the run writes for outside tools (the trace, the record, a tree dump, a screenshot).
/// Every write is checked and nothing is buffered, so a crash keeps what came before and a
/// full disk, a closed pipe or a device like /dev/full is seen at the write that meets it.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Creates or truncates `path` for writing. Never blocks: a FIFO that nobody reads is
  /// refused. False with the reason (the system's words) when it cannot be opened.
  bool Open(const std::string& path, std::string& reason);
  /// Open and not yet closed (a failed write leaves it open).
  bool IsOpen() const { return _fd >= 0; }
  /// The path given to Open.
  const std::string& Path() const { return _path; }
  /// Writes all of `data`. After the first failure nothing more is written and every call
  /// returns false; Failure() tells why.
  bool Write(std::string_view data);
  /// Closes the file; false when closing or any earlier write failed.
  bool Close();
  /// The first failure, "cannot write PATH: REASON"; empty while there is none.
  const std::string& Failure() const { return _failure; }

  /// Writes `data` as the whole of `path` (open, write, close, each checked). False with a
  /// message naming the path and the reason.
  static bool WriteWhole(const std::string& path, std::string_view data, std::string& error);

 private:
  void Fail(const std::string& reason);

  int _fd = -1;
  std::string _path;
  std::string _failure;
};

}  // namespace engine
