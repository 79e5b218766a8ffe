#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/share/screens/HomeManager.h"
#include "support/TestApp.h"

namespace {

// Building the home list from scratch: copies of the page and button templates, their logos,
// the forced layout. The build list is made up, so any number of levels can be listed.
void BM_HomeBuildLevelList(benchmark::State& state) {
  test::TestApp app(true);
  app.Frame(2);
  app.GoTo("Assets/Scenes/HomeScene.scene");
  std::vector<std::string> build = {"Assets/Scenes/TitleScene.scene", "Assets/Scenes/HomeScene.scene"};
  for (int level = 1; level <= state.range(0); ++level)
    build.push_back("Assets/Scenes/Levels/Level_" + std::to_string(level) + ".scene");
  engine::SceneManager::Get().SetBuildList(build);
  for (auto _ : state) {
    game::HomeManager::Instance->InitLevelList();
    state.PauseTiming();
    app.Frame();  // the old pages are destroyed at the end of the frame
    state.ResumeTiming();
  }
  state.counters["levels"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HomeBuildLevelList)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
