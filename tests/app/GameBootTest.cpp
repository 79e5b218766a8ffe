// The game's boot as the binary runs it, on an asset root of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/runtime/AppConfig.h"
#include "engine/runtime/Application.h"
#include "support/TempAssetRoot.h"

namespace {

// A --goto scene in the build whose file does not build was refused with an error line, and the
// run went on in the title and ended with 0, as if it had played the scene.
TEST(GameBoot, AGotoSceneThatDoesNotLoadEndsTheRunWithExitCodeTwo) {
  test::TempAssetRoot root;
  root.Write("Assets/build.json", R"({"scenes": ["Assets/Scenes/Start.scene", "Assets/Scenes/Broken.scene"]})");
  root.Write("Assets/Scenes/Start.scene", R"({"objects": [{"name": "Marker"}]})");
  root.Write("Assets/Scenes/Broken.scene",
             R"({"objects": [{"name": "Lid", "components": [{"type": "NoSuchThing"}]}]})");
  engine::AppConfig config;
  config.headless = true;
  config.frames = 30;
  config.gotoScene = "Broken";
  engine::Log::SetQuiet(true);
  engine::Log::Capture capture;
  std::string error;
  std::unique_ptr<engine::Application> application = app::BootGame(config, error);
  ASSERT_TRUE(application) << error;
  EXPECT_EQ(application->Run(), 2);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "Application: --goto Broken: Assets/Scenes/Broken.scene could not be loaded"),
            1);
  engine::Log::SetQuiet(false);
}

}  // namespace
