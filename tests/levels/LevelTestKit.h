#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/runtime/AppConfig.h"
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
  /// Frames of the events of one kind whose clip path contains `clip` (any clip when empty).
  std::vector<int64_t> Frames(const std::string& event, const std::string& clip = "") const {
    std::vector<int64_t> out;
    for (auto& e : Events(event))
      if (clip.empty() || e.value("clip", "").find(clip) != std::string::npos)
        out.push_back(e.value("frame", int64_t{0}));
    return out;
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
  return o && o->IsShownInTree();
}

/// The signed difference a − b folded into (−180, 180].
inline float AngleDelta(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

/// A game config that only fixes the frame time.
inline engine::AppConfig WithFrameTime(double dt) {
  engine::AppConfig config;
  config.fixedDt = dt;
  return config;
}

/// A booted game for one level test, at a fixed frame time.
struct LevelApp {
  explicit LevelApp(double dt = 1.0 / 60.0) : app(std::make_unique<test::TestApp>(true, WithFrameTime(dt))) {}
  std::unique_ptr<test::TestApp> app;
};

/// Which pointer plays a world puzzle; most behaviours must hold for both.
enum class Via { Mouse, Touch };
inline const char* Name(Via v) { return v == Via::Mouse ? "mouse" : "touch"; }

/// A level played on objects of the world: pointer presses at screen points, and the camera's
/// mapping between world and screen.
struct WorldLevel : LevelApp {
  using LevelApp::LevelApp;

  static engine::Vec2 Screen(engine::Vec3 world) {
    engine::Vec3 s = engine::Camera::Main()->WorldToScreen(world);
    return {s.x, s.y};
  }
  /// The world point under a screen point, on the plane 10 units in front of the camera.
  static engine::Vec3 World(engine::Vec2 screen) {
    return engine::Camera::Main()->ScreenToWorld({screen.x, screen.y, 10});
  }
  engine::Vec2 BackButton() const {
    engine::Vec2 p;
    app->ScreenCentre("LevelUI/ButtonPanel/BackButton", p.x, p.y);
    return p;
  }
  /// `id` is the finger; the mouse has none.
  void Down(Via v, engine::Vec2 p, int id = 0) {
    if (v == Via::Mouse)
      app->Mouse(engine::InputEvent::Type::MouseDown, p.x, p.y);
    else
      app->Touch(engine::InputEvent::Type::TouchDown, p.x, p.y, id);
  }
  void Move(Via v, engine::Vec2 p, int id = 0) {
    if (v == Via::Mouse)
      app->Mouse(engine::InputEvent::Type::MouseMove, p.x, p.y);
    else
      app->Touch(engine::InputEvent::Type::TouchMove, p.x, p.y, id);
  }
  void Up(Via v, engine::Vec2 p, int id = 0) {
    if (v == Via::Mouse)
      app->Mouse(engine::InputEvent::Type::MouseUp, p.x, p.y);
    else
      app->Touch(engine::InputEvent::Type::TouchUp, p.x, p.y, id);
  }
};

}  // namespace leveltest
