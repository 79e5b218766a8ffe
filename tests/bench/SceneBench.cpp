// Benchmarks of every scene of the build, headless at 540x960: the switch to it (from the tap to
// the frame that shows it) and one frame at rest without drawing, with drawing (a frame equal to
// the one on screen is recorded and compared, not drawn) and redrawn in full (as after the
// window was uncovered).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/SceneFileSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/runtime/AppConfig.h"
#include "engine/runtime/Application.h"
#include "game/share/manager/SceneLoader.h"
#include "support/TestApp.h"

namespace {

enum class Drawing { None, AtRest, Full };

// Long enough for the scene's own entrance (fades, music start, first layout) to be over.
constexpr double SettleSeconds = 1.0;

engine::AppConfig Config(bool draw) {
  engine::AppConfig config;
  config.width = 540;
  config.height = 960;
  config.headlessDraw = draw;
  return config;
}

bool IsOnlyActive(const std::string& path) {
  auto& sm = engine::SceneManager::Get();
  return sm.CurrentScene() && sm.CurrentScene()->Path() == path && sm.LoadedSceneCount() == 1;
}

/// From the request to the frame in which the scene is the only one and has been drawn, coming
/// from another scene of the game each time.
void SwitchTo(benchmark::State& state, const std::string& path, const std::string& from) {
  test::TestApp app(true, Config(true));
  app.Frame();  // the title and the persistent services
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!app.GoTo(from)) {
      state.SkipWithError(("cannot switch to " + from).c_str());
      break;
    }
    app.Frame();
    state.ResumeTiming();
    game::SceneLoader::LoadScene(path);
    int n = 0;
    do {
      app.Frame();
      ++n;
    } while (!IsOnlyActive(path) && n < 100);
    frames += n;
    if (n >= 100) {
      state.SkipWithError(("the switch to " + path + " did not finish").c_str());
      break;
    }
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void FrameAtRest(benchmark::State& state, const std::string& path, Drawing drawing) {
  test::TestApp app(true, Config(drawing != Drawing::None));
  app.Frame();
  if (!app.GoTo(path)) {
    state.SkipWithError(("cannot switch to " + path).c_str());
    return;
  }
  app.Seconds(SettleSeconds);
  engine::Renderer* renderer = app.App().GetBackend().GetRenderer();
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(renderer);
  if (drawing == Drawing::Full && !sdl) {
    state.SkipWithError("the headless renderer is not the SDL one");
    return;
  }
  const int64_t presentsBefore = renderer ? renderer->PresentCount() : 0;
  for (auto _ : state) {
    if (drawing == Drawing::Full) sdl->ForceRedraw();
    app.Frame();
  }
  if (renderer)
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(renderer->PresentCount() - presentsBefore),
                                                 benchmark::Counter::kAvgIterations);
}

// One set of benchmarks per scene of Assets/build.json, named after the scene.
const bool registered = [] {
  auto& sm = engine::SceneManager::Get();
  // Registration runs before any game boots: the build list is read from the scene files here.
  sm.SetSource(std::make_unique<engine::SceneFileSource>());
  if (!sm.LoadBuildList()) return false;
  const std::string home = game::SceneLoader::HomeScenePath;
  for (int i = 0; i < sm.BuildSceneCount(); ++i) {
    const std::string path = sm.BuildScenePath(i);
    const std::string name = engine::Scene::NameOfPath(path);
    // Levels and the title are reached from home; home from the first level.
    const std::string from = path == home ? game::SceneLoader::GetLevelScenePath(1) : home;
    benchmark::RegisterBenchmark(("BM_Scene/" + name + "/switch").c_str(),
                                 [path, from](benchmark::State& s) { SwitchTo(s, path, from); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6);
    const std::pair<const char*, Drawing> modes[] = {
        {"frame_nodraw", Drawing::None}, {"frame_draw_at_rest", Drawing::AtRest}, {"frame_draw_full", Drawing::Full}};
    for (const auto& [label, drawing] : modes) {
      const Drawing d = drawing;
      auto* b = benchmark::RegisterBenchmark(("BM_Scene/" + name + "/" + label).c_str(),
                                             [path, d](benchmark::State& s) { FrameAtRest(s, path, d); });
      b->Unit(benchmark::kMicrosecond);
      // A full software redraw takes milliseconds; a few tell enough, and the set-up is paid once.
      if (d == Drawing::Full)
        b->Iterations(12);
      else
        b->MinTime(0.1);
    }
  }
  return true;
}();

}  // namespace
