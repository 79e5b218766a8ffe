#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/OutputFile.h"
#include "engine/input/InputEvent.h"

namespace engine {

/// A --replay file: JSON lines {"frame": N, "type": "touch_down", "id": 0, "x": 270, "y": 480}
/// ("key" for key events). Events of a frame are fed in file order.
class InputScript {
 public:
  /// The largest replay file read: a recorded hour of play with an event every frame is about
  /// 15 MB.
  static constexpr int64_t MaxFileBytes = 64 * 1024 * 1024;
  /// How deep arrays and objects may nest in a line (members that are ignored too), as scene
  /// objects may: the parser would build every level before any were looked at.
  static constexpr int MaxDepth = 64;

  /// False with a message naming the file and line when it cannot be read or a line is bad (a
  /// NUL or other control byte outside a string, nesting deeper than MaxDepth among them).
  /// Only a regular file of at most MaxFileBytes is read: a FIFO, a device (/dev/zero) or a
  /// folder is refused at once, without blocking.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& name, std::string& error);
  void EventsForFrame(int64_t frame, std::vector<InputEvent>& out) const;
  int64_t LastFrame() const { return _events.empty() ? 0 : _events.rbegin()->first; }

 private:
  std::map<int64_t, std::vector<InputEvent>> _events;
};

/// A --record file: the same format, one line per event as it is fed to the frame, each line
/// written at once.
class InputRecorder {
 public:
  /// False, with the reason, when the file cannot be opened for writing.
  bool Open(const std::string& path, std::string& reason);
  void Write(int64_t frame, const InputEvent& event);
  /// Closes the file; false when a write to it failed.
  bool Close();
  /// The first failed write, "cannot write PATH: REASON"; empty while none. After it nothing
  /// more is written.
  const std::string& Failure() const { return _file.Failure(); }

 private:
  OutputFile _file;
};

}  // namespace engine
