// Benchmarks of the UI: the hit test under one finger and the layout pass of a level's UI.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventDispatcher.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "support/TestApp.h"

namespace {
using engine::SceneObject;
using engine::UIRect;

UIRect* Element(SceneObject* parent, const std::string& name, engine::Vec2 size, engine::Vec2 at) {
  SceneObject* o = SceneObject::Create(name, parent);
  auto* r = o->Add<UIRect>();
  r->extraSize = size;
  r->SetOffset(at);
  return r;
}

// 500 images in 25 panels of 20, overlapping in rows across the screen; the finger is on one
// of them near the back, so most elements are tested and a handful hit.
void BM_UIHitTestFiveHundredImages(benchmark::State& state) {
  test::TestApp app;
  app.Frame();
  auto* dispatcher = SceneObject::Create("UIDispatcher")->Add<engine::UIEventDispatcher>();
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->Add<engine::UICanvas>();
  for (int p = 0; p < 25; ++p) {
    UIRect* panel = Element(canvas, "Panel" + std::to_string(p), {500, 30}, {0, -360.0f + 30 * p});
    for (int i = 0; i < 20; ++i) {
      UIRect* r = Element(panel->Owner(), "Item" + std::to_string(i), {40, 28}, {-230.0f + 24 * i, 0});
      r->Owner()->Add<engine::UIImage>();
    }
  }
  app.Frame();
  std::vector<engine::UIEventDispatcher::Hit> hits;
  for (auto _ : state) {
    dispatcher->HitTestAll({100, 300}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UIHitTestFiveHundredImages)->Unit(benchmark::kMicrosecond);

// The layout pass of a level screen of about 150 UI objects: a top bar, a 4x4 grid of buttons
// with labels, a few panels of images and texts.
void BM_UILayoutPassOneFiftyObjects(benchmark::State& state) {
  test::TestApp app;
  app.Frame();
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->Add<engine::UICanvas>();
  UIRect* bar = Element(canvas, "TopBar", {540, 100}, {0, 430});
  bar->Owner()->Add<engine::UIRowLayout>();
  for (int i = 0; i < 5; ++i)
    Element(bar->Owner(), "Icon" + std::to_string(i), {80, 80}, {0, 0})->Owner()->Add<engine::UIImage>();
  UIRect* page = Element(canvas, "Page", {540, 600}, {0, 0});
  auto* grid = page->Owner()->Add<engine::UIGridLayout>();
  grid->cellSize = {110, 110};
  for (int i = 0; i < 16; ++i) {
    UIRect* cell = Element(page->Owner(), "Level" + std::to_string(i), {10, 10}, {0, 0});
    cell->Owner()->Add<engine::UIImage>();
    UIRect* label = Element(cell->Owner(), "Label", {100, 40}, {0, 0});
    label->Owner()->Add<engine::UIText>()->text = std::to_string(i + 1);
    Element(cell->Owner(), "Lock", {40, 40}, {30, 30})->Owner()->Add<engine::UIImage>();
    Element(cell->Owner(), "Star", {30, 30}, {-30, 30})->Owner()->Add<engine::UIImage>();
  }
  for (int p = 0; p < 8; ++p) {
    UIRect* panel = Element(canvas, "Panel" + std::to_string(p), {400, 300}, {0, -100});
    panel->Owner()->Add<engine::UIImage>();
    for (int i = 0; i < 7; ++i)
      Element(panel->Owner(), "Part" + std::to_string(i), {50, 50}, {-150.0f + 50 * i, 0})
          ->Owner()
          ->Add<engine::UIImage>();
    panel->Owner()->SetShown(p < 2);
  }
  app.Frame();
  for (auto _ : state) engine::UICanvas::LayoutAll();
}
BENCHMARK(BM_UILayoutPassOneFiftyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
