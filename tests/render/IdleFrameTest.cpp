/*
 * Counts presented frames to check that the app draws when the screen changes and rests when it
 * doesn't. Both tests turn on headless drawing and step the app one frame at a time, reading the
 * renderer's counter before and after.
 */
#include <gtest/gtest.h>

#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "support/TestApp.h"

namespace {

// Gives the number of presents made by exactly one app frame: 0 when the frame was skipped, 1 when
// it was drawn once.
int64_t FramePresented(test::TestApp& app) {
  engine::Renderer* r = app.App().GetBackend().GetRenderer();
  int64_t before = r->PresentCount();
  app.Frame();
  return r->PresentCount() - before;
}

TEST(IdleFrame, AnUnchangedScreenIsNotDrawnAndATapIsDrawnInItsFrame) {
  engine::AppConfig config;
  config.headlessDraw = true;
  test::TestApp app(true, config);
  app.Frame(2);
  ASSERT_TRUE(app.GoTo("Assets/Scenes/HomeScene.scene"));
  for (int i = 0; i < 30; ++i) FramePresented(app);  // let the list settle on its page
  int64_t idle = 0;
  for (int i = 0; i < 60; ++i) idle += FramePresented(app);
  EXPECT_EQ(idle, 0);
  float x, y;
  ASSERT_TRUE(app.ScreenCentre("HomeCanvas/Panel/SettingButton", x, y));
  // The touch is sent before the counted frame runs, so a tint that came one frame late would give
  // 0 here.
  app.Touch(engine::InputEvent::Type::TouchDown, x, y);
  EXPECT_EQ(FramePresented(app), 1) << "the pressed button's tint shows in the frame of the press";
}

TEST(IdleFrame, TheTitleScreenPulsesAndIsDrawnEveryFrame) {
  engine::AppConfig config;
  config.headlessDraw = true;
  test::TestApp app(true, config);
  app.Frame(60);  // past the title's parts coming in, one after another
  int64_t drawn = 0;
  for (int i = 0; i < 30; ++i) drawn += FramePresented(app);
  EXPECT_EQ(drawn, 30);
}

}  // namespace
