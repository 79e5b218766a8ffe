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
  /// Run()'s exit codes beside 0; 2 (a bad command line or input file) comes from Boot(), or
  /// from Run() after EndForBadInput().
  static constexpr int ExitBadInput = 2;
  static constexpr int ExitOutputFailed = 3;  ///< a trace, record, dump or screenshot was not written in full
  static constexpr int ExitSaveFailed = 4;    ///< the final save of the preference store failed

  /// Sets up a run; nothing starts before Boot. One Application lives at a time.
  explicit Application(AppConfig config);
  /// Ends the run as Run() would when it has not (modules, outputs).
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
  /// Runs one whole frame on the main thread (docs/architecture.md, "The frame"); only
  /// after Boot or BootEmpty. In the background it reads events and nothing else.
  void Frame();
  /// Runs frames until the game quits, saves, ends the modules and closes the outputs. 0, or
  /// ExitBadInput after EndForBadInput(), else ExitOutputFailed when a write of an automation output failed or a dump
  /// or screenshot frame was never reached (each said in an error line naming the file), else ExitSaveFailed when the
  /// final save failed.
  int Run();
  /// The automation outputs that failed so far, one line each naming the file and the reason.
  const std::vector<std::string>& OutputFailures() const { return _outputFailures; }

  /// Ends the run after this frame.
  void RequestQuit() { _quit = true; }
  /// Input found bad once the run has begun (a --goto scene that does not load): says `line` as
  /// an error line, and the run ends after this frame with ExitBadInput.
  void EndForBadInput(const std::string& line);
  /// A quit was asked for (a close, a signal, --frames reached, RequestQuit).
  bool QuitRequested() const { return _quit; }
  /// In the background: no game time passes and nothing is drawn.
  bool Paused() const { return _paused; }
  /// How the run was set up.
  const AppConfig& Config() const { return _config; }
  /// The platform backend, owned by the application; valid after Boot.
  Backend& GetBackend() { return *_backend; }

  /// Queues an event for the next frame, as if the platform had sent it (tests, automation).
  void InjectEvent(const InputEvent& event) { _injected.push_back(event); }
  /// Runs `fn` at `step` of every frame, after the steps added before it; modules add
  /// theirs as they are installed, before the first frame.
  void AddStep(FrameStep step, std::function<void()> fn);
  /// Called once the first scene is active (the app's --goto uses it).
  void OnFirstSceneActive(std::function<void()> fn) { _onFirstSceneActive = std::move(fn); }

 private:
  void RunSteps(FrameStep step);
  void HandleLifecycleEvents(const std::vector<InputEvent>& events);
  void WriteDiagnostics();
  void NoteOutputFailure(const std::string& line);
  void CheckStreams();
  void End();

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
  bool _ended = false;
  bool _traceFailed = false, _recordFailed = false;
  bool _badInput = false;
  std::vector<std::string> _outputFailures;
  std::vector<bool> _dumpsWritten, _screenshotsWritten;
};

}  // namespace engine
