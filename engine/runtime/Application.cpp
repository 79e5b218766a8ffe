#include "engine/runtime/Application.h"

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Backend.h"
#include "engine/platform/DeviceLanguages.h"
#include "engine/platform/HeapSettings.h"
#include "engine/platform/QuitSignals.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/TreeDump.h"

namespace engine {
namespace {
Application* current = nullptr;
// After a pause the first frame may not be longer than this, so no puzzle jumps.
constexpr float ResumeFrameCap = 1.0f / 30.0f;
}  // namespace

Application* Application::Current() { return current; }

Application::Application(AppConfig config) : _config(std::move(config)) {
  current = this;
  if (_config.headless && _config.fixedDt <= 0) _config.fixedDt = 1.0 / 60.0;
  _dumpsWritten.assign(_config.dumpTrees.size(), false);
  _screenshotsWritten.assign(_config.screenshots.size(), false);
}

Application::~Application() {
  End();
  if (current == this) current = nullptr;
}

void Application::End() {
  if (_ended) return;
  _ended = true;
  RunSteps(FrameStep::Shutdown);
  SceneManager::Get().Reset();
  Lifecycle::Get().ProcessDestroys();
  Lifecycle::Get().Reset();
  RoutineScheduler::Get().Reset();
  Input::Reset();
  QuitSignals::Restore();
  if (_backend) _backend->Shutdown();
  // The last lines (the unloads above) are written by now; a failure closing counts too.
  if (_recorder) _recorder->Close();
  CheckStreams();
  Trace::Close();
  CheckStreams();
}

void Application::AddStep(FrameStep step, std::function<void()> fn) {
  _steps[static_cast<size_t>(step)].push_back(std::move(fn));
}

void Application::RunSteps(FrameStep step) {
  for (auto& fn : _steps[static_cast<size_t>(step)]) fn();
}

bool Application::BootEmpty(std::string& error) {
  HeapSettings::Apply();
  Time::Reset();
  if (_config.seed) Random::Seed(*_config.seed);
  // A preference file whose folder cannot be made would only fail at the final save, after
  // the whole run; refuse it before anything is written.
  if (!_config.prefsFile.empty()) {
    std::filesystem::path folder = std::filesystem::path(_config.prefsFile).parent_path();
    std::error_code failure;
    if (!folder.empty() && !std::filesystem::is_directory(folder, failure)) {
      std::filesystem::create_directories(folder, failure);
      if (failure || !std::filesystem::is_directory(folder, failure)) {
        error = "cannot use the preference file " + _config.prefsFile + ": its folder " + folder.string() +
                " does not exist and cannot be made" + (failure ? ": " + failure.message() : std::string());
        return false;
      }
    }
  }
  std::string reason;
  if (!_config.traceFile.empty() && !Trace::Open(_config.traceFile, reason)) {
    error = "cannot write the trace file " + _config.traceFile + ": " + reason;
    return false;
  }
  if (!_config.replayFile.empty()) {
    _replay = std::make_unique<InputScript>();
    if (!_replay->Load(_config.replayFile, error)) return false;
  }
  if (!_config.recordFile.empty()) {
    _recorder = std::make_unique<InputRecorder>();
    if (!_recorder->Open(_config.recordFile, reason)) {
      error = "cannot write the record file " + _config.recordFile + ": " + reason;
      return false;
    }
  }
  bool draw = !_config.headless || _config.headlessDraw || !_config.screenshots.empty();
  if (_config.headless) {
    _backend = CreateHeadlessBackend(draw);
  } else {
    _backend = CreateSdlBackend();
    if (!_backend) {
      error = "this build has no window; run with --headless";
      return false;
    }
  }
  _backend->SetScreenInsets(_config.safeArea);
  if (!_backend->Init(_config.width, _config.height, error)) return false;
  DeviceLanguages::Set(_config.deviceLanguages ? *_config.deviceLanguages : _backend->PreferredLanguages());
  QuitSignals::Install();
  std::string prefs = _config.prefsFile;
  if (prefs.empty()) {
    std::string folder = _backend->UserDataFolder();
    if (!folder.empty()) prefs = folder + "prefs.json";
  }
  if (prefs.empty())
    Preferences::Shared().OpenInMemory();
  else
    Preferences::Shared().Open(prefs);
  _lastNow = _backend->Now();
  return true;
}

bool Application::Boot(std::string& error) {
  if (!BootEmpty(error)) return false;
  if (!SceneManager::Get().LoadBuildList()) {
    error = "cannot read the build scene list Assets/build.json";
    return false;
  }
  std::string first = SceneManager::Get().BuildScenePath(0);
  if (first.empty() || !SceneManager::Get().BeginLoad(first)) {
    error = "cannot load the first scene of the build";
    return false;
  }
  return true;
}

void Application::HandleLifecycleEvents(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::Quit:
        _quit = true;
        break;
      case InputEvent::Type::Background:
        if (!_paused) {
          _paused = true;
          Preferences::Shared().Flush();
          RunSteps(FrameStep::Pause);
        }
        break;
      case InputEvent::Type::Foreground:
        if (_paused) {
          _paused = false;
          Time::CapNextFrame(ResumeFrameCap);
          RunSteps(FrameStep::Resume);
        }
        break;
      default:
        break;
    }
  }
}

void Application::Frame() {
  ++_framesRun;
  if (_config.frames >= 0 && _framesRun >= _config.frames) _quit = true;
  // 1. Platform events become this frame's input.
  std::vector<InputEvent> events;
  _backend->PollEvents(events);
  // A quit asked for by a signal goes the way of the window's close button.
  if (QuitSignals::Take()) {
    InputEvent quit;
    quit.type = InputEvent::Type::Quit;
    events.push_back(quit);
  }
  // Replay and record count every frame run, paused ones too, so that a "foreground" line after
  // a "background" one is reached although no game time passes in between.
  int64_t frame = _framesRun;
  if (_replay) _replay->EventsForFrame(frame, events);
  events.insert(events.end(), _injected.begin(), _injected.end());
  _injected.clear();
  if (_recorder)
    for (const InputEvent& e : events) _recorder->Write(frame, e);
  HandleLifecycleEvents(events);
  double now = _backend->Now();
  double raw = _config.fixedDt > 0 ? _config.fixedDt : now - _lastNow;
  _lastNow = now;
  // In the background the game stands still: no game time passes and nothing is drawn.
  if (_paused) return;
  if (_config.fixedDt > 0) _backend->AdvanceClock(_config.fixedDt);
  Time::BeginFrame(raw);
  KeepPointersInReach(events, static_cast<float>(std::max(1, _backend->ViewWidth())),
                      static_cast<float>(std::max(1, _backend->ViewHeight())));
  Input::BeginFrame(events);
  RunSteps(FrameStep::Input);

  // 2. Finished scene loads join the game.
  SceneManager::Get().CompleteLoads();
  if (!_firstSceneSeen && SceneManager::Get().CurrentScene()) {
    _firstSceneSeen = true;
    if (_onFirstSceneActive) _onFirstSceneActive();
  }
  // 3. First-frame hooks.
  Lifecycle::Get().RunFirstFrames();
  // 4. UI events, 5. physics.
  RunSteps(FrameStep::UIEvents);
  RunSteps(FrameStep::Physics);
  // 6. Frame hooks, 7. routines and delayed calls, 8. tweens, 9. late frame hooks.
  Lifecycle::Get().RunFrame();
  RoutineScheduler::Get().Advance();
  RunSteps(FrameStep::Tweens);
  Lifecycle::Get().RunLateFrame();
  // 10. Deferred destruction and unloads.
  Lifecycle::Get().ProcessDestroys();
  SceneManager::Get().ProcessUnloads();
  // 11. Drawing.
  _drawnThisFrame = false;
  if (!_paused && _backend->GetRenderer()) {
    RunSteps(FrameStep::Draw);
    _drawnThisFrame = true;
  }
  WriteDiagnostics();
  // The window backend presents when it paces the frame; headless there is nothing to wait for.
  if (_config.headless && _drawnThisFrame) _backend->GetRenderer()->Present();
}

void Application::EndForBadInput(const std::string& line) {
  Log::Error("Application: " + line);
  _badInput = true;
  _quit = true;
}

void Application::NoteOutputFailure(const std::string& line) {
  _outputFailures.push_back(line);
  Log::Error("Application: " + line);
}

void Application::CheckStreams() {
  // Each stream says its first failure once; the run goes on without it.
  if (!_traceFailed && !Trace::Failure().empty()) {
    _traceFailed = true;
    NoteOutputFailure("--trace: " + Trace::Failure());
  }
  if (_recorder && !_recordFailed && !_recorder->Failure().empty()) {
    _recordFailed = true;
    NoteOutputFailure("--record: " + _recorder->Failure());
  }
}

void Application::WriteDiagnostics() {
  int64_t frame = Time::FrameCount();
  std::string error;
  for (size_t i = 0; i < _config.dumpTrees.size(); ++i) {
    const AppConfig::FrameFile& dump = _config.dumpTrees[i];
    if (dump.frame != frame) continue;
    _dumpsWritten[i] = true;
    if (!TreeDump::Write(dump.file, error)) NoteOutputFailure("--dump-tree: " + error);
  }
  for (size_t i = 0; i < _config.screenshots.size(); ++i) {
    const AppConfig::FrameFile& shot = _config.screenshots[i];
    if (shot.frame != frame) continue;
    _screenshotsWritten[i] = true;
    Renderer* r = _backend->GetRenderer();
    if (!r) error = "cannot write " + shot.file + ": nothing is drawn in this run";
    if (!r || !r->SavePng(shot.file, error)) NoteOutputFailure("--screenshot: " + error);
  }
  CheckStreams();
}

int Application::Run() {
  if (_config.frames == 0) _quit = true;
  while (!_quit) {
    double start = _backend->Now();
    Frame();
    // Frames are paced by a timer, not the display; in the background only events are polled.
    if (!_config.headless) _backend->WaitNextFrame(start, _paused ? 0.1 : 1.0 / 60.0);
  }
  bool saved = Preferences::Shared().Flush();
  if (!saved)
    Log::Error("Application: the final save failed; this run's progress and settings are not in " +
               Preferences::Shared().FilePath());
  // A dump or screenshot asked for a frame the run never came to is a missing output too.
  int64_t last = Time::FrameCount();
  auto unreached = [&](const char* option, const std::vector<AppConfig::FrameFile>& files,
                       const std::vector<bool>& written) {
    for (size_t i = 0; i < files.size(); ++i)
      if (!written[i])
        NoteOutputFailure(std::string(option) + ": " + files[i].file + " was not written: the run ended at frame " +
                          std::to_string(last) + ", before frame " + std::to_string(files[i].frame));
  };
  unreached("--dump-tree", _config.dumpTrees, _dumpsWritten);
  unreached("--screenshot", _config.screenshots, _screenshotsWritten);
  End();
  if (_badInput) return ExitBadInput;
  if (!_outputFailures.empty()) return ExitOutputFailed;
  return saved ? 0 : ExitSaveFailed;
}

}  // namespace engine
