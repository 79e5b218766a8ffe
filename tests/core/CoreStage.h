#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CoreProbe.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/SceneManager.h"
#include "support/TestApp.h"

namespace test {

/// A headless game on the fixture stage Assets/Scenes/Core/StageA.scene of tests/data, with an
/// empty probe journal. The asset root is put back afterwards.
class CoreStage : public ::testing::Test {
 protected:
  static constexpr const char* StageA = "Assets/Scenes/Core/StageA.scene";
  static constexpr const char* StageB = "Assets/Scenes/Core/StageB.scene";
  static constexpr const char* Tree = "Assets/Scenes/Core/Tree.scene";

  void SetUp() override {
    _oldRoot = engine::AssetStore::Root();
    engine::AssetStore::SetRoot(RIDDLEBOX_TEST_DATA);
    CoreProbe::Register();
    app = std::make_unique<TestApp>();
    engine::SceneManager::Get().SetBuildList({StageA, StageB, Tree});
    ASSERT_TRUE(engine::SceneManager::Get().BeginLoad(StageA));
    app->Frame();
    ASSERT_NE(Active(), nullptr);
    CoreProbe::Journal().clear();
  }
  void TearDown() override {
    app.reset();
    CoreProbe::Journal().clear();
    CoreProbe::OnAnyCreate() = nullptr;
    engine::AssetStore::SetRoot(_oldRoot);
  }

  static engine::Scene* Active() { return engine::SceneManager::Get().CurrentScene(); }
  /// Loads `path` beside the stage and unloads every other scene once it has joined.
  void SwitchTo(const std::string& path) {
    auto& sm = engine::SceneManager::Get();
    auto op = sm.BeginLoad(path);
    ASSERT_TRUE(op);
    op->WhenDone([&sm] {
      engine::Scene* loaded = sm.LoadedScene(sm.LoadedSceneCount() - 1);
      sm.SetCurrentScene(loaded);
      for (int i = 0; i < sm.LoadedSceneCount(); ++i)
        if (sm.LoadedScene(i) != loaded) sm.BeginUnload(sm.LoadedScene(i));
    });
    ASSERT_TRUE(app->FramesUntil([&] { return op->IsDone() && sm.LoadedSceneCount() == 1; }, 5));
  }

  std::unique_ptr<TestApp> app;

 private:
  std::string _oldRoot;
};

}  // namespace test
