#pragma once
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "support/TestApp.h"

namespace leveltest {

/// Collects the trace of one test: sounds, loops and vibrations as the player would hear and feel them.
class TraceLog {
 public:
  TraceLog() { engine::Trace::SetMemorySink(&_text); }
  ~TraceLog() { engine::Trace::SetMemorySink(nullptr); }
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  /// The events of one kind ("sound", "loop_start", "vibrate") in order, as parsed lines.
  std::vector<nlohmann::json> Events(const std::string& event) const {
    std::vector<nlohmann::json> out;
    std::istringstream in(_text);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("event", "") == event) out.push_back(j);
    }
    return out;
  }
  /// The clips of the events of one kind, in order.
  std::vector<std::string> Clips(const std::string& event) const {
    std::vector<std::string> clips;
    for (auto& e : Events(event)) clips.push_back(e.value("clip", ""));
    return clips;
  }
  /// Events of a kind whose clip ends with `clip` (any clip when empty).
  int Count(const std::string& event, const std::string& clip = "") const {
    int n = 0;
    for (auto& c : Clips(event))
      if (clip.empty() || (c.size() >= clip.size() && c.compare(c.size() - clip.size(), clip.size(), clip) == 0)) ++n;
    return n;
  }
  void Clear() { _text.clear(); }

 private:
  std::string _text;
};

inline constexpr float DegToRad = 3.14159265358979f / 180.0f;

/// The point `radius` pixels from (cx, cy) at `degrees` counter-clockwise from +x.
inline void OnCircle(float cx, float cy, float radius, float degrees, float& x, float& y) {
  x = cx + radius * std::cos(degrees * DegToRad);
  y = cy + radius * std::sin(degrees * DegToRad);
}

/// True when the object exists and is shown.
inline bool Shown(test::TestApp& app, const std::string& path) {
  engine::SceneObject* o = app.Find(path);
  return o && o->ActiveInHierarchy();
}

/// The signed difference a − b folded into (−180, 180].
inline float AngleDelta(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace leveltest
