// The pieces that fit a design-sized screen to any other: a canvas that fits its design size in
// the safe area, rectangles that keep inside it, a camera that shows its whole playfield, and a
// background that covers the view. One table of screens, each built headless at its size.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/AppConfig.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "support/TestApp.h"

namespace {
using engine::Rect;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

struct Case {
  const char* name;
  int width, height;
  engine::EdgeInsets insets;
  float scale;  // screen pixels per design point
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case Cases[] = {
    {"Design9x16", 540, 960, {}, 1},
    {"Tall9x21", 540, 1260, {}, 1},
    {"Tablet3x4", 768, 1024, {}, 1024.0f / 960},
    {"NotchedPhone", 1080, 2400, {110, 0, 60, 0}, 2},
    {"NotchedTablet", 768, 1024, {40, 0, 24, 0}, 960.0f / 960},
};

bool Inside(const Rect& r, const Rect& in) {
  const float e = 0.01f;
  return r.x >= in.x - e && r.y >= in.y - e && r.XMax() <= in.XMax() + e && r.YMax() <= in.YMax() + e;
}

class ScreenFit : public ::testing::TestWithParam<Case> {
 protected:
  ScreenFit() {
    engine::AppConfig config;
    config.width = GetParam().width;
    config.height = GetParam().height;
    config.safeArea = GetParam().insets;
    app = std::make_unique<test::TestApp>(false, config);
    app->Frame();
  }
  std::unique_ptr<test::TestApp> app;
};

TEST_P(ScreenFit, DesignSizeAndPlayfieldShowWholeInTheSafeAreaAndBackgroundsReachEveryEdge) {
  const Case& c = GetParam();
  const Rect safe = Screen::SafeRect();
  const Rect view{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  ASSERT_GT(safe.width, 0);

  auto* canvasObject = engine::SceneObject::Create("Canvas");
  auto* canvas = canvasObject->Add<engine::UICanvas>();
  canvas->scale = engine::CanvasScale::Fit;
  auto make = [&](const char* name, Vec2 low, Vec2 high, Vec2 size, bool safeArea) {
    auto* r = engine::SceneObject::Create(name, canvasObject)->Add<engine::UIRect>();
    r->anchorLow = low;
    r->anchorHigh = high;
    r->pivot = {0.5f, high.y};
    r->extraSize = size;
    r->insideSafeArea = safeArea;
    return r;
  };
  engine::UIRect* design = make("Design", {0.5f, 0.5f}, {0.5f, 0.5f}, {540, 960}, true);
  engine::UIRect* bar = make("Bar", {0, 1}, {1, 1}, {0, 120}, true);
  engine::UIRect* backdrop = make("Backdrop", {0, 0}, {1, 1}, {0, 0}, false);
  auto* cameraObject = engine::SceneObject::Create("Camera");
  cameraObject->GetTransform().SetPosition({1, 2, -10});
  auto* camera = cameraObject->Add<engine::Camera>();
  camera->playfield = {5.4f, 9.6f};
  engine::UICanvas::LayoutAll();

  EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
  // The design size shows whole, centred in the safe area, and fills it on one axis.
  Rect d = design->ScreenRect(nullptr);
  EXPECT_TRUE(Inside(d, safe));
  EXPECT_NEAR(d.x + d.width / 2, safe.x + safe.width / 2, 0.01f);
  EXPECT_NEAR(d.y + d.height / 2, safe.y + safe.height / 2, 0.01f);
  EXPECT_TRUE(std::abs(d.width - safe.width) < 0.01f || std::abs(d.height - safe.height) < 0.01f);
  // The bar spans the safe area's width at its top edge; the backdrop the whole view.
  Rect b = bar->ScreenRect(nullptr);
  EXPECT_NEAR(b.YMax(), safe.YMax(), 0.01f);
  EXPECT_NEAR(b.width, safe.width, 0.01f);
  EXPECT_NEAR(b.height, 120 * c.scale, 0.01f);
  EXPECT_EQ(backdrop->ScreenRect(nullptr), view);
  // The camera shows its playfield exactly where the canvas shows the design size.
  Vec3 low = camera->WorldToScreen({1 - 2.7f, 2 - 4.8f, 0}), high = camera->WorldToScreen({1 + 2.7f, 2 + 4.8f, 0});
  EXPECT_NEAR(low.x, d.x, 0.01f);
  EXPECT_NEAR(low.y, d.y, 0.01f);
  EXPECT_NEAR(high.x, d.XMax(), 0.01f);
  EXPECT_NEAR(high.y, d.YMax(), 0.01f);
  // A design-sized picture grown to cover keeps its shape and reaches every edge.
  Vec2 corners[4] = {{d.x, d.y}, {d.XMax(), d.y}, {d.XMax(), d.YMax()}, {d.x, d.YMax()}};
  Screen::GrowToCover(corners);
  Rect grown{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  EXPECT_TRUE(Inside(view, grown));
  EXPECT_NEAR(grown.width / grown.height, 540.0f / 960, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(, ScreenFit, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
