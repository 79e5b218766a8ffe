// The title, the home screen and a level drawn headless at many screen sizes, both ways up and
// odd ones among them, every level of the build list at two sizes or more; CI runs it under the
// sanitizers too. Nothing may crash, report or log an error, the view must come out as the layout
// rule says, and the picture must fill the view and leave the bars beside it black.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/ViewLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/AppConfig.h"
#include "game/share/manager/SceneLoader.h"
#include "support/TestApp.h"

namespace {

struct Size {
  int width, height;
};

const Size Sizes[] = {
    {200, 200},   {201, 353},   {240, 320},   {320, 480},   {333, 777},   {360, 640},   {375, 812},
    {400, 1200},  {480, 800},   {540, 960},   {540, 1170},  {540, 1260},  {599, 1333},  {720, 1280},
    {768, 1024},  {800, 600},   {853, 480},   {900, 1000},  {1000, 720},  {1024, 768},  {1080, 1920},
    {1080, 2400}, {1100, 720},  {1179, 2556}, {1200, 720},  {1280, 720},  {1280, 800},  {1280, 900},
    {1366, 768},  {1440, 900},  {1536, 2048}, {1600, 2560}, {1920, 1080}, {1999, 1001}, {2048, 1536},
    {2560, 1440}, {2999, 1687}, {3000, 1000}, {1000, 3000}, {2160, 3000}, {3000, 2160}, {3000, 3000},
};

/// What the frame on screen shows: the view covered by the scene's pictures, with no pixel left
/// in the camera's background colour where nothing was drawn, and the bars beside the view
/// (where the screen's shape is not the view's) black, with nothing drawn on them.
void ExpectViewFilledAndNothingOutside(test::TestApp& app, const std::string& screen) {
  SCOPED_TRACE(screen);
  engine::Renderer* renderer = app.App().GetBackend().GetRenderer();
  ASSERT_TRUE(renderer);
  std::vector<unsigned char> rgba;
  int width = 0, height = 0;
  std::string error;
  ASSERT_TRUE(renderer->ReadOutputPixels(rgba, width, height, error)) << error;
  const engine::ViewLayout layout = engine::FitView(width, height, width, height);
  const engine::Color unpainted = engine::Camera().backgroundColor;
  auto channel = [](float c) { return static_cast<int>(std::lround(c * 255)); };
  const int ur = channel(unpainted.r), ug = channel(unpainted.g), ub = channel(unpainted.b);
  int bare = 0, onBars = 0, firstBareX = -1, firstBareY = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      const bool inView =
          x >= layout.viewX && x < layout.viewX + layout.viewW && y >= layout.viewY && y < layout.viewY + layout.viewH;
      if (!inView) {
        onBars += p[0] || p[1] || p[2];
      } else if (std::abs(p[0] - ur) <= 1 && std::abs(p[1] - ug) <= 1 && std::abs(p[2] - ub) <= 1) {
        if (!bare++) firstBareX = x, firstBareY = y;
      }
    }
  EXPECT_EQ(bare, 0) << "pixels of the view nothing was drawn on, the first at " << firstBareX << "," << firstBareY;
  EXPECT_EQ(onBars, 0) << "pixels drawn on the bars beside the view";
}

class ScreenSweep : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenSweep, DrawsTitleHomeAndALevelFillingTheViewWithoutAFault) {
  const Size s = GetParam();
  engine::AppConfig config;
  config.width = s.width;
  config.height = s.height;
  config.headlessDraw = true;  // every frame drawn in software, as a screenshot is
  engine::Log::Capture log;
  {
    test::TestApp app(true, config);
    // Each size plays another level of the build list, so that the sweep draws them all.
    const int levels = game::SceneLoader::GetMaxLevelInBuildSettings();
    ASSERT_GE(static_cast<int>(std::size(Sizes)), levels) << "more levels than sizes to draw them at";
    // The parameter is gtest's copy of the size: its place in the table is found by value.
    const auto at = std::find_if(std::begin(Sizes), std::end(Sizes),
                                 [&](const Size& z) { return z.width == s.width && z.height == s.height; });
    const int level = static_cast<int>(at - std::begin(Sizes)) % levels + 1;
    app.Frame(3);
    engine::ViewLayout want = engine::FitView(s.width, s.height, s.width, s.height);
    EXPECT_EQ(engine::Screen::Width(), want.viewW);
    EXPECT_EQ(engine::Screen::Height(), want.viewH);
    ExpectViewFilledAndNothingOutside(app, "title");
    ASSERT_TRUE(app.GoTo("Assets/Scenes/HomeScene.scene"));
    app.Frame(2);
    ExpectViewFilledAndNothingOutside(app, "home");
    ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(level) + ".scene"));
    app.Frame(2);
    ExpectViewFilledAndNothingOutside(app, "level " + std::to_string(level));
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(, ScreenSweep, ::testing::ValuesIn(Sizes), [](const ::testing::TestParamInfo<Size>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
