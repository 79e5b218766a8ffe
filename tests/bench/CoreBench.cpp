// Benchmarks of the engine core: the cost of a frame, of reading a scene file and of a switch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/SceneReader.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/share/manager/SceneLoader.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {

// A component whose frame hook does nothing: what remains is the engine's own cost.
class IdleThing : public engine::Component {
 public:
  int count = 0;
  std::string label;
  engine::Ref<engine::SceneObject> target;
  static void Describe(engine::TypeInfo& type) {
    type.Field("count", &IdleThing::count).Field("label", &IdleThing::label).Field("target", &IdleThing::target);
  }

 protected:
  void OnFrame() override {}
};

void RegisterIdleThing() {
  if (!engine::TypeRegistry::Get().Find("IdleThing"))
    engine::TypeRegistry::Get().Register<IdleThing>("IdleThing", &IdleThing::Describe);
}

void BM_FrameWith1000IdleObjects(benchmark::State& state) {
  test::TestApp app;
  const int objects = static_cast<int>(state.range(0));
  engine::SceneObject* root = engine::SceneObject::Create("Root");
  for (int i = 0; i < objects; ++i) {
    // A few levels deep, as a real scene is.
    engine::SceneObject* parent = i % 10 == 0 ? root : root->Child(root->ChildCount() - 1);
    engine::SceneObject::Create("Thing" + std::to_string(i), parent)->Add<IdleThing>();
  }
  app.Frame(2);  // first-frame hooks out of the way
  for (auto _ : state) app.Frame();
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_FrameWith1000IdleObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A scene file of `count` objects: groups of ten under a root each, every object with a thing
// that refers to its group's root.
std::string SceneText(int count) {
  std::string text = "{\"objects\": [\n";
  for (int group = 0; group * 10 < count; ++group) {
    std::string name = "Group" + std::to_string(group);
    if (group) text += ",\n";
    text += "{\"name\": \"" + name + "\", \"transform\": {\"position\": [" + std::to_string(group) + ", 0, 0]}, ";
    text += "\"components\": [{\"type\": \"IdleThing\", \"count\": " + std::to_string(group) + "}], \"children\": [";
    for (int i = 1; i < 10 && group * 10 + i < count; ++i) {
      if (i > 1) text += ", ";
      text += "{\"name\": \"Item" + std::to_string(i) +
              "\", \"components\": [{\"type\": \"IdleThing\", \"label\": \"item\", "
              "\"target\": \"" +
              name + "\"}]}";
    }
    text += "]}";
  }
  text += "\n]}\n";
  return text;
}

// A temporary asset root with Assets/Scenes/Big.scene (and a small scene to switch from).
class BigSceneRoot {
 public:
  static constexpr const char* Big = "Assets/Scenes/Big.scene";
  static constexpr const char* Small = "Assets/Scenes/Small.scene";
  explicit BigSceneRoot(int objects) {
    _root.Write(Big, SceneText(objects));
    _root.Write(Small, "{\"objects\": [{\"name\": \"Start\"}]}");
  }

 private:
  test::TempAssetRoot _root;
};

void BM_ReadScene500Objects(benchmark::State& state) {
  RegisterIdleThing();
  BigSceneRoot root(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    if (!engine::SceneReader::BuildScene(BigSceneRoot::Big, roots)) {
      state.SkipWithError("the generated scene did not read");
      break;
    }
    benchmark::DoNotOptimize(roots.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadScene500Objects)->Arg(500)->Unit(benchmark::kMicrosecond);

// From the request to the frame in which the big scene is the only, current scene.
void BM_SwitchToScene500Objects(benchmark::State& state) {
  RegisterIdleThing();
  BigSceneRoot root(static_cast<int>(state.range(0)));
  test::TestApp app;
  auto& sm = engine::SceneManager::Get();
  sm.SetBuildList({BigSceneRoot::Small, BigSceneRoot::Big});
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::SceneLoader::LoadScene(BigSceneRoot::Small);
    for (int i = 0; i < 100 && !(sm.CurrentScene() && sm.CurrentScene()->Path() == BigSceneRoot::Small &&
                                 sm.LoadedSceneCount() == 1);
         ++i)
      app.Frame();
    state.ResumeTiming();
    game::SceneLoader::LoadScene(BigSceneRoot::Big);
    int n = 0;
    while (!(sm.CurrentScene() && sm.CurrentScene()->Path() == BigSceneRoot::Big && sm.LoadedSceneCount() == 1) &&
           n < 100) {
      app.Frame();
      ++n;
    }
    frames += n;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwitchToScene500Objects)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
