/*
 * Turns lines of JSON into input events grouped by frame, and writes events back as such lines.
 * Load fetches the text and hands it to Parse, which checks each line before storing its event;
 * EventsForFrame then gives out one frame at a time. The recorder uses the same keys and type
 * names that Parse reads.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonScan.h"
#include "engine/core/RegularFile.h"

namespace engine {

bool InputScript::Load(const std::string& path, std::string& error) {
  std::string text, reason;
  if (!RegularFile::Read(path, MaxFileBytes, text, reason)) {
    error = "cannot read the replay file " + path + ": " + reason;
    return false;
  }
  return Parse(text, path, error);
}

// Replaces the events held so far. It stops at the first bad line, and the events of the lines
// before it stay stored, so callers must go by the result.
bool InputScript::Parse(const std::string& text, const std::string& name, std::string& error) {
  _events.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Blank lines are skipped after being counted, so the number in an error still matches the
    // file.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (JsonScan::Fault fault = JsonScan::Check(line, MaxDepth, false); !fault.what.empty()) return fail(fault.what);
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception& e) {
      return fail(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) return fail("expected a JSON object");
    // The unsigned test comes before the conversion to int64_t: 9223372036854775808 is refused
    // there instead of being converted to a signed value it doesn't fit. A fraction such as 1.5 is
    // not an integer and fails too.
    if (!j.contains("frame") || !j["frame"].is_number_integer() ||
        (j["frame"].is_number_unsigned() && j["frame"].get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) ||
        j["frame"].get<int64_t>() < 0)
      return fail("\"frame\" must be a whole number of at least 0");
    if (!j.contains("type") || !j["type"].is_string()) return fail("\"type\" must be a text");
    InputEvent e;
    if (!ParseInputEventType(j["type"].get<std::string>(), e.type))
      return fail("unknown type \"" + j["type"].get<std::string>() + "\"");
    if (j.contains("id")) {
      const nlohmann::json& id = j["id"];
      // The JSON library stores a parsed whole number without a minus sign as unsigned and a
      // negative one as signed, so each needs its own range test: 2147483648 is refused, -1 is
      // accepted.
      bool fits = id.is_number_unsigned()
                      ? id.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                      : id.is_number_integer() && id.get<int64_t>() >= INT32_MIN && id.get<int64_t>() <= INT32_MAX;
      if (!fits) return fail("\"id\" must be a whole number of 32 bits");
      e.id = static_cast<int>(id.get<int64_t>());
    } else if (e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::MouseUp) {
      // A mouse button event without an id means the primary button; other events keep 0.
      e.id = 1;
    }
    for (const char* axis : {"x", "y"}) {
      if (!j.contains(axis)) continue;
      // NAN stands in for a value that is not a number, so one finite test refuses both. The
      // second test, after narrowing, catches values such as 1e39 that fit a double but not a
      // float. A missing axis stays 0.
      double value = j[axis].is_number() ? j[axis].get<double>() : NAN;
      if (!std::isfinite(value) || !std::isfinite(static_cast<float>(value)))
        return fail(std::string("\"") + axis + "\" must be a finite number");
      (axis[0] == 'x' ? e.x : e.y) = static_cast<float>(value);
    }
    if (e.type == InputEvent::Type::MouseWheel) {
      double wheel = j.contains("wheel") && j["wheel"].is_number() ? j["wheel"].get<double>() : NAN;
      if (!std::isfinite(wheel) || !std::isfinite(static_cast<float>(wheel)))
        return fail("a mouse_wheel event needs \"wheel\", a finite number");
      e.wheel = static_cast<float>(wheel);
    }
    if (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) {
      if (!j.contains("key") || !j["key"].is_string()) return fail("a key event needs \"key\"");
      e.key = j["key"].get<std::string>();
      if (j.contains("alt")) {
        if (!j["alt"].is_boolean()) return fail("\"alt\" must be true or false");
        e.alt = j["alt"].get<bool>();
      }
    }
    // Lines may name frames in any order: the map sorts by frame, and appending keeps file order
    // within one.
    _events[j["frame"].get<int64_t>()].push_back(e);
  }
  return true;
}

// Appends to `out` without clearing it; a frame with no events adds nothing.
void InputScript::EventsForFrame(int64_t frame, std::vector<InputEvent>& out) const {
  auto it = _events.find(frame);
  if (it != _events.end()) out.insert(out.end(), it->second.begin(), it->second.end());
}

bool InputRecorder::Open(const std::string& path, std::string& reason) { return _file.Open(path, reason); }

bool InputRecorder::Close() { return _file.Close(); }

void InputRecorder::Write(int64_t frame, const InputEvent& e) {
  if (!_file.IsOpen()) return;
  nlohmann::ordered_json j;
  j["frame"] = frame;
  j["type"] = InputEventTypeName(e.type);
  // Relies on the enum's order, with the touch types and the mouse move and button types first. A
  // pointer type added after MouseUp would be recorded without id and position.
  bool pointer = e.type <= InputEvent::Type::MouseUp;
  if (e.type == InputEvent::Type::Resize) {
    j["x"] = e.x;
    j["y"] = e.y;
  }
  if (pointer) {
    j["id"] = e.id;
    j["x"] = e.x;
    j["y"] = e.y;
  }
  if (e.type == InputEvent::Type::MouseWheel) j["wheel"] = e.wheel;
  if (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) {
    j["key"] = e.key;
    // Written only when true, since Parse leaves alt false when the key is missing.
    if (e.alt) j["alt"] = true;
  }
  _file.Write(j.dump() + '\n');
}

}  // namespace engine
