// Benchmarks of the input step: many fingers in one frame.
#include <benchmark/benchmark.h>

#include "engine/input/InputEvent.h"
#include "support/TestApp.h"

namespace {

// `fingers` touch-downs in one frame and their touch-ups in the next: a replay or a broken
// touch screen may send any number, and each frame's bookkeeping must stay linear in them.
void BM_InputFingersInOneFrame(benchmark::State& state) {
  test::TestApp app;
  app.Frame();
  const int fingers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (auto type : {engine::InputEvent::Type::TouchDown, engine::InputEvent::Type::TouchUp}) {
      for (int id = 0; id < fingers; ++id) {
        engine::InputEvent e;
        e.type = type;
        e.id = id;
        e.x = static_cast<float>(id % 540);
        e.y = static_cast<float>(id % 960);
        app.App().InjectEvent(e);
      }
      app.Frame();
    }
  }
  state.SetComplexityN(fingers);
  state.SetItemsProcessed(state.iterations() * fingers);
}
BENCHMARK(BM_InputFingersInOneFrame)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
