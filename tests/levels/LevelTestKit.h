#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/EdgeInsets.h"
#include "engine/runtime/AppConfig.h"
#include "game/share/manager/SceneLoader.h"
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

/// Opens level `level` as a player reaches it: past the title, through the scene flow, and one
/// frame on, so the puzzle has set itself up. Returns the component T on the object at
/// `puzzlePath`, or null when the scene did not open or has none. With `seed` the random
/// generator is seeded just before the level loads.
template <class T>
T* OpenLevel(test::TestApp& app, int level, const std::string& puzzlePath = "Puzzle",
             std::optional<uint64_t> seed = std::nullopt) {
  app.Frame(2);
  if (seed) engine::Random::Seed(*seed);
  if (!app.GoTo(game::SceneLoader::GetLevelScenePath(level))) return nullptr;
  app.Frame();
  engine::SceneObject* o = app.Find(puzzlePath);
  return o ? o->Get<T>() : nullptr;
}

/// A screen a level is played on: the design size, and a tall phone with a notch and a gesture
/// bar at its real pixels.
struct ScreenShape {
  const char* name;
  int width, height;
  engine::EdgeInsets insets;
};
inline const ScreenShape PhoneShapes[] = {{"9:16", 540, 960, {}}, {"9:20 with a notch", 1080, 2400, {110, 0, 60, 0}}};

/// A game config at a fixed frame time of 1/60 s on `shape`.
inline engine::AppConfig OnScreen(const ScreenShape& shape) {
  engine::AppConfig config = WithFrameTime(1.0 / 60);
  config.width = shape.width;
  config.height = shape.height;
  config.safeArea = shape.insets;
  return config;
}

/// A booted game for one level test, at a fixed frame time, or with its own config.
struct LevelApp {
  explicit LevelApp(double dt = 1.0 / 60.0) : app(std::make_unique<test::TestApp>(true, WithFrameTime(dt))) {}
  explicit LevelApp(const engine::AppConfig& config) : app(std::make_unique<test::TestApp>(true, config)) {}
  std::unique_ptr<test::TestApp> app;
};

/// Which pointer plays a world puzzle; most behaviours must hold for both.
enum class Via { Mouse, Touch };
inline const char* Name(Via v) { return v == Via::Mouse ? "mouse" : "touch"; }

/// The presses that must not take hold of a world puzzle's object: one just beside it, one over
/// the level UI with the object under it, the mouse while a finger is down, and a second finger.
enum class StrayPress { Beside, OverLevelUI, MouseWhileTouching, SecondTouch };
struct StrayPressCase {
  const char* name;
  StrayPress press;
  Via via;
};
inline constexpr StrayPressCase StrayPresses[] = {
    {"beside, mouse", StrayPress::Beside, Via::Mouse},
    {"beside, touch", StrayPress::Beside, Via::Touch},
    {"over the level UI, mouse", StrayPress::OverLevelUI, Via::Mouse},
    {"over the level UI, touch", StrayPress::OverLevelUI, Via::Touch},
    {"mouse while a finger is down", StrayPress::MouseWhileTouching, Via::Mouse},
    {"a second finger", StrayPress::SecondTouch, Via::Touch},
};

/// Where a stray press goes, and with which finger.
struct StrayAim {
  engine::Vec2 at;
  int finger = 0;
};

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
  /// Makes ready the stray press `c` on `object`: `beside` leads from the object's centre to a
  /// point just off it; `elsewhere` is where the first finger of the two-pointer cases goes down,
  /// taking hold of nothing. Over the level UI the object is first moved under the back button.
  StrayAim Aim(const StrayPressCase& c, engine::SceneObject& object, engine::Vec2 beside, engine::Vec2 elsewhere) {
    StrayAim aim{Screen(object.GetTransform().Position())};
    switch (c.press) {
      case StrayPress::Beside:
        aim.at += beside;
        break;
      case StrayPress::OverLevelUI:
        aim.at = BackButton();
        object.GetTransform().SetPosition(World(aim.at));
        app->Frame();
        break;
      case StrayPress::MouseWhileTouching:
      case StrayPress::SecondTouch:
        Down(Via::Touch, elsewhere, 0);
        app->Frame();
        aim.finger = 1;
        break;
    }
    return aim;
  }
  /// Presses at the aim, runs a frame, then moves the pointer on by `drag` in steps of at most 20
  /// pixels, a frame each. The pointer stays down.
  void PressAndDrag(Via v, StrayAim aim, engine::Vec2 drag) {
    Down(v, aim.at, aim.finger);
    app->Frame();
    int steps = static_cast<int>(std::ceil(glm::length(drag) / 20));
    for (int i = 1; i <= steps; ++i) {
      Move(v, aim.at + drag * (static_cast<float>(i) / steps), aim.finger);
      app->Frame();
    }
  }
};

}  // namespace leveltest
