#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/AppConfig.h"
#include "engine/runtime/Application.h"

namespace test {

/// A headless game for one test: fixed frame time, in-memory preferences, real scene files.
class TestApp {
 public:
  /// With `bootGame` the build list and the title scene load as in a real start.
  explicit TestApp(bool bootGame = false, engine::AppConfig config = {});
  ~TestApp();

  engine::Application& App() { return *_app; }
  void Frame(int count = 1);
  /// Runs frames until `done` holds or `maxFrames` passed; true when it held.
  template <class F>
  bool FramesUntil(F done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  /// Seconds of game time, as frames of the fixed frame time.
  void Seconds(double seconds);

  void Tap(float x, float y, int id = 0);
  void Click(float x, float y);
  void Touch(engine::InputEvent::Type type, float x, float y, int id = 0);
  void Mouse(engine::InputEvent::Type type, float x, float y);
  /// Turns the mouse wheel by `notches` (positive away from the player) where the mouse is.
  void Wheel(float notches);
  void Key(const std::string& key);

  /// Loads a scene of the build through the scene flow and runs until it is active.
  bool GoTo(const std::string& scenePath);
  /// The first object at a slash path in the loaded scenes or the persistent objects.
  engine::SceneObject* Find(const std::string& path);
  /// The centre of an object's screen rectangle (UI elements and world objects with a collider).
  bool ScreenCentre(const std::string& path, float& x, float& y);

 private:
  std::unique_ptr<engine::Application> _app;
};

}  // namespace test
