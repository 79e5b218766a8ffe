#include "engine/input/InputScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

bool InputScript::Load(const std::string& path, std::string& error) {
  // A folder opens like a file here and reads as empty; it must not pass for an empty script.
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = "cannot read the replay file " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the replay file " + path;
    return false;
  }
  return Parse(text.str(), path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& name, std::string& error) {
  _events.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception& e) {
      return fail(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) return fail("expected a JSON object");
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 0)
      return fail("\"frame\" must be a whole number of at least 0");
    if (!j.contains("type") || !j["type"].is_string()) return fail("\"type\" must be a text");
    InputEvent e;
    if (!ParseInputEventType(j["type"].get<std::string>(), e.type))
      return fail("unknown type \"" + j["type"].get<std::string>() + "\"");
    if (j.contains("id")) {
      if (!j["id"].is_number_integer()) return fail("\"id\" must be a whole number");
      e.id = j["id"].get<int>();
    } else if (e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::MouseUp) {
      e.id = 1;
    }
    for (const char* axis : {"x", "y"}) {
      if (!j.contains(axis)) continue;
      if (!j[axis].is_number()) return fail(std::string("\"") + axis + "\" must be a number");
      (axis[0] == 'x' ? e.x : e.y) = j[axis].get<float>();
    }
    if (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) {
      if (!j.contains("key") || !j["key"].is_string()) return fail("a key event needs \"key\"");
      e.key = j["key"].get<std::string>();
      if (j.contains("alt")) {
        if (!j["alt"].is_boolean()) return fail("\"alt\" must be true or false");
        e.alt = j["alt"].get<bool>();
      }
    }
    _events[j["frame"].get<int64_t>()].push_back(e);
  }
  return true;
}

void InputScript::EventsForFrame(int64_t frame, std::vector<InputEvent>& out) const {
  auto it = _events.find(frame);
  if (it != _events.end()) out.insert(out.end(), it->second.begin(), it->second.end());
}

bool InputRecorder::Open(const std::string& path) {
  _file = std::fopen(path.c_str(), "w");
  return _file != nullptr;
}

void InputRecorder::Write(int64_t frame, const InputEvent& e) {
  if (!_file) return;
  nlohmann::ordered_json j;
  j["frame"] = frame;
  j["type"] = InputEventTypeName(e.type);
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
  if (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) {
    j["key"] = e.key;
    if (e.alt) j["alt"] = true;
  }
  std::string line = j.dump();
  std::fputs(line.c_str(), static_cast<std::FILE*>(_file));
  std::fputc('\n', static_cast<std::FILE*>(_file));
  std::fflush(static_cast<std::FILE*>(_file));
}

InputRecorder::~InputRecorder() {
  if (_file) std::fclose(static_cast<std::FILE*>(_file));
}

}  // namespace engine
