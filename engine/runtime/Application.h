#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/AppConfig.h"

namespace engine {

class Backend;
class InputScript;
class InputRecorder;

/// The points of the frame that modules plug into; see docs/architecture.md for the order.
enum class FrameStep { Input, UIEvents, Physics, Tweens, Draw, Pause, Resume, Shutdown, Count };

/// Owns the only loop. Frame() is one whole frame; Run() calls it until the game quits (a
/// browser would call Frame() from its animation callback instead).
class Application {
 public:
  explicit Application(AppConfig config);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The running application, or nullptr.
  static Application* Current();

  /// Starts the backend, the preference store, the build list and the first scene of the build.
  /// False, with a message in `error`, when the run cannot start (exit code 2 for bad input).
  bool Boot(std::string& error);
  /// Boots without loading a scene (tests load their own).
  bool BootEmpty(std::string& error);
  void Frame();
  int Run();

  void RequestQuit() { _quit = true; }
  bool QuitRequested() const { return _quit; }
  bool Paused() const { return _paused; }
  const AppConfig& Config() const { return _config; }
  Backend& GetBackend() { return *_backend; }

  /// Queues an event for the next frame, as if the platform had sent it (tests, automation).
  void InjectEvent(const InputEvent& event) { _injected.push_back(event); }
  void AddStep(FrameStep step, std::function<void()> fn);
  /// Called once the first scene is active (the app's --goto uses it).
  void OnFirstSceneActive(std::function<void()> fn) { _onFirstSceneActive = std::move(fn); }

 private:
  void RunSteps(FrameStep step);
  void HandleLifecycleEvents(const std::vector<InputEvent>& events);
  void WriteDiagnostics();

  AppConfig _config;
  std::unique_ptr<Backend> _backend;
  std::unique_ptr<InputScript> _replay;
  std::unique_ptr<InputRecorder> _recorder;
  std::array<std::vector<std::function<void()>>, static_cast<size_t>(FrameStep::Count)> _steps;
  std::vector<InputEvent> _injected;
  std::function<void()> _onFirstSceneActive;
  double _lastNow = 0;
  int64_t _framesRun = 0;
  bool _quit = false;
  bool _paused = false;
  bool _firstSceneSeen = false;
  bool _drawnThisFrame = false;
};

}  // namespace engine
