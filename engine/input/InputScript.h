#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

/// A --replay file: JSON lines {"frame": N, "type": "touch_down", "id": 0, "x": 270, "y": 480}
/// ("key" for key events). Events of a frame are fed in file order.
class InputScript {
 public:
  /// False with a message naming the file and line when it cannot be read or a line is bad.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& name, std::string& error);
  void EventsForFrame(int64_t frame, std::vector<InputEvent>& out) const;
  int64_t LastFrame() const { return _events.empty() ? 0 : _events.rbegin()->first; }

 private:
  std::map<int64_t, std::vector<InputEvent>> _events;
};

/// A --record file: the same format, one line per event as it is fed to the frame.
class InputRecorder {
 public:
  bool Open(const std::string& path);
  void Write(int64_t frame, const InputEvent& event);
  ~InputRecorder();

 private:
  void* _file = nullptr;
};

}  // namespace engine
