// The title, the home screen and a level drawn headless at many screen sizes, both ways up and
// odd ones among them; CI runs it under the sanitizers too. Nothing may crash, report or log an
// error, and the view must come out as the layout rule says.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ViewLayout.h"
#include "engine/render/Screen.h"
#include "engine/runtime/AppConfig.h"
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

class ScreenSweep : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenSweep, DrawsTitleHomeAndALevelWithoutAFault) {
  const Size s = GetParam();
  engine::AppConfig config;
  config.width = s.width;
  config.height = s.height;
  config.headlessDraw = true;  // every frame drawn in software, as a screenshot is
  // Each size plays another level, so that the sweep draws them all.
  const int level = static_cast<int>((&s - Sizes) % 10) + 1;
  engine::Log::Capture log;
  {
    test::TestApp app(true, config);
    app.Frame(3);
    engine::ViewLayout want = engine::FitView(s.width, s.height, s.width, s.height);
    EXPECT_EQ(engine::Screen::Width(), want.viewW);
    EXPECT_EQ(engine::Screen::Height(), want.viewH);
    ASSERT_TRUE(app.GoTo("Assets/Scenes/HomeScene.scene"));
    app.Frame(2);
    ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(level) + ".scene"));
    app.Frame(2);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(, ScreenSweep, ::testing::ValuesIn(Sizes), [](const ::testing::TestParamInfo<Size>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
