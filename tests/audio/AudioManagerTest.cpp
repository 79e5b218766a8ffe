/*
 * Checks what game::AudioManager plays and vibrates under the player's settings, that a second
 * manager gives way to the first, and that a manager from a scene file lives on after its scene is
 * unloaded. Nothing is listened to: the tests read the in-memory trace, which Feedback reduces to
 * short strings in order. The settings and the Instance pointer are static and belong to no single
 * manager. Each test clears the trace just before the call it measures, so that earlier sounds do
 * not count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestSupport.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/SaveManager.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
using engine::SceneObject;
using engine::SoundClip;

// What the player hears and feels, in trace order: "sound <clip> <volume>" and "vibrate <ms>".
std::vector<std::string> Feedback(const std::string& trace) {
  std::vector<std::string> out;
  for (auto& e : audiotest::TraceEvents(trace, "")) {
    // Events of other kinds are left out, so they cannot upset a comparison. std::to_string writes
    // six decimals, 0.5 as "0.500000", and the expected strings are built with the same call so
    // that the two agree.
    if (e["event"] == "sound")
      out.push_back("sound " + e["clip"].get<std::string>() + " " + std::to_string(e["volume"].get<double>()));
    else if (e["event"] == "vibrate")
      out.push_back("vibrate " + std::to_string(e["ms"].get<long long>()));
  }
  return out;
}

class AudioManager : public ::testing::Test {
 protected:
  // The clips have different paths, and the path in the trace is what tells a click from a custom
  // sound.
  void SetUp() override {
    _root.Write("Assets/Audio/click.wav", audiotest::WavFile({8000, 1, 16, 400}));
    _root.Write("Assets/Audio/pop.wav", audiotest::WavFile({8000, 1, 16, 800}));
    engine::Trace::SetMemorySink(&_trace);
  }
  // The sink points at a member of this fixture, so it has to be detached before the fixture is
  // destroyed.
  void TearDown() override { engine::Trace::SetMemorySink(nullptr); }

  std::shared_ptr<SoundClip> Clip(const std::string& path) { return audiotest::LoadClip(path); }
  /// A manager whose fields are set before it is created, as a scene file sets them.
  game::AudioManager* MakeManager(const std::string& name, std::shared_ptr<SoundClip> click, float volume) {
    // The caller gets a plain pointer, while the new object owns the manager. The pointer is dead
    // once that object is removed, which is what happens to a second manager.
    auto manager = std::make_unique<game::AudioManager>();
    manager->uiClick = std::move(click);
    manager->uiVolume = volume;
    return static_cast<game::AudioManager*>(SceneObject::Create(name)->Attach(std::move(manager)));
  }

  test::TestApp _app;
  test::TempAssetRoot _root;
  std::string _trace;
};

TEST_F(AudioManager, SettingsDecideBetweenSoundAndVibration) {
  // The ways to ask for feedback: the manager's own click, a sound handed in, and a null one
  // handed in.
  enum class Call { Click, CustomPop, CustomNone };
  struct Case {
    const char* name;
    bool sound, vibration, hasClick;
    Call call;
    std::vector<std::string> expected;
  };
  const std::string click = "sound Assets/Audio/click.wav " + std::to_string(0.5);
  const std::string pop = "sound Assets/Audio/pop.wav " + std::to_string(0.5);
  const std::string buzz = "vibrate 30";
  // Two rules show in the rows. Switching sound off also silences the vibration, even where
  // vibration is on. A missing clip takes away only the sound: the vibration still comes if both
  // settings allow it. Where both are heard and felt, the sound comes first in the trace.
  const std::vector<Case> cases = {
      {"click, sound and vibration on", true, true, true, Call::Click, {click, buzz}},
      {"click, vibration off", true, false, true, Call::Click, {click}},
      {"click, sound off", false, true, true, Call::Click, {}},
      {"click, both off", false, false, true, Call::Click, {}},
      {"click without a clip", true, true, false, Call::Click, {buzz}},
      {"custom sound", true, true, true, Call::CustomPop, {pop, buzz}},
      {"custom sound, sound off", false, true, true, Call::CustomPop, {}},
      {"custom without a clip", true, true, true, Call::CustomNone, {buzz}},
      {"custom without a clip, vibration off", true, false, true, Call::CustomNone, {}},
  };
  auto withClick = MakeManager("Audio", Clip("Assets/Audio/click.wav"), 0.5f);
  auto popClip = Clip("Assets/Audio/pop.wav");
  // One manager serves all the rows, and each row sets both settings and the click clip anew, so
  // the order of the rows does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::AudioManager::SetSoundEnabled(c.sound);
    game::SaveManager::SetShakeEnabled(c.vibration);
    EXPECT_EQ(game::AudioManager::IsSoundEnabled(), c.sound);
    withClick->uiClick = c.hasClick ? Clip("Assets/Audio/click.wav") : nullptr;
    // Cleared after the settings have changed, so only the call below is compared.
    _trace.clear();
    switch (c.call) {
      case Call::Click:
        withClick->PlayUIClick();
        break;
      case Call::CustomPop:
        withClick->PlayCustomSound(popClip);
        break;
      case Call::CustomNone:
        withClick->PlayCustomSound(nullptr);
        break;
    }
    EXPECT_EQ(Feedback(_trace), c.expected);
  }
}

TEST_F(AudioManager, SecondManagerRemovesItselfAndTheFirstStaysInCharge) {
  game::AudioManager* first = MakeManager("Audio", Clip("Assets/Audio/click.wav"), 0.5f);
  EXPECT_EQ(game::AudioManager::Instance, first);
  EXPECT_TRUE(first->Owner()->IsPersistent());
  // The manager makes this source itself, on its own object. It must be there before the checks
  // below look through it, hence the ASSERT.
  ASSERT_TRUE(first->_uiAudio);
  EXPECT_EQ(first->_uiAudio->Owner(), first->Owner());
  EXPECT_FLOAT_EQ(first->_uiAudio->positional, 0.0f);
  EXPECT_FALSE(first->_uiAudio->playOnCreate);

  game::AudioManager* second = MakeManager("Audio 2", Clip("Assets/Audio/pop.wav"), 1.0f);
  // The second manager is turned away before it makes a source of its own. The frame that follows
  // gives its removal time to take place.
  EXPECT_FALSE(second->_uiAudio);
  _app.Frame();

  auto managers = engine::SceneManager::Get().FindAll<game::AudioManager>(true);
  ASSERT_EQ(managers.size(), 1u);
  EXPECT_EQ(managers[0], first);
  EXPECT_EQ(_app.Find("Audio 2"), nullptr);
  EXPECT_EQ(game::AudioManager::Instance, first);
  // The first manager's source is the only one left, so the second has left nothing behind.
  EXPECT_EQ(engine::SceneManager::Get().FindAll<engine::SoundSource>(true).size(), 1u);

  // The managers differ in both clip and volume, click.wav at 0.5 against pop.wav at 1.0, so the
  // string below shows which of them answered.
  _trace.clear();
  game::AudioManager::Instance->PlayUIClick();
  EXPECT_EQ(Feedback(_trace),
            (std::vector<std::string>{"sound Assets/Audio/click.wav " + std::to_string(0.5), "vibrate 30"}));
}

TEST_F(AudioManager, FromASceneFileItOutlivesTheSceneAndClicksByName) {
  _root.Write("Assets/Scenes/Start.scene", R"({
    "objects": [
      { "name": "AudioManager", "components": [
        { "type": "AudioManager", "uiClick": "Assets/Audio/click.wav", "uiVolume": 0.25 } ] },
      { "name": "Title", "components": [
        { "type": "SoundSource", "clip": "Assets/Audio/pop.wav", "loop": true } ] }
    ]
  })");
  _root.Write("Assets/Scenes/Next.scene", R"({ "objects": [ { "name": "Next" } ] })");
  auto& scenes = engine::SceneManager::Get();
  scenes.SetBuildList({"Assets/Scenes/Start.scene", "Assets/Scenes/Next.scene"});
  ASSERT_NE(scenes.BeginLoad("Assets/Scenes/Start.scene"), nullptr);
  _app.Frame();
  ASSERT_TRUE(game::AudioManager::Instance);
  // Kept to compare with after the unload: it must be the same object then, not a new one that
  // took its place.
  engine::SceneObject* object = game::AudioManager::Instance->Owner();
  EXPECT_TRUE(object->IsPersistent());
  // Leaving the scene in its creation hook does not cost the next root its hooks.
  ASSERT_NE(_app.Find("Title"), nullptr);
  EXPECT_TRUE(_app.Find("Title")->Get<engine::SoundSource>()->IsPlaying());

  // The next scene is loaded and gets a frame before the first is unloaded, so there is still a
  // scene when Start goes.
  ASSERT_NE(scenes.BeginLoad("Assets/Scenes/Next.scene"), nullptr);
  _app.Frame();
  ASSERT_TRUE(scenes.BeginUnload("Assets/Scenes/Start.scene"));
  _app.Frame(2);
  ASSERT_TRUE(game::AudioManager::Instance);
  EXPECT_EQ(game::AudioManager::Instance->Owner(), object);

  // With vibration off the click gives a single entry. Its clip and its volume of 0.25 can only
  // come from the scene file, as this test sets neither in code.
  game::AudioManager::SetSoundEnabled(true);
  game::SaveManager::SetShakeEnabled(false);
  _trace.clear();
  // The method is reached through its name as text, so renaming it means changing this string too.
  EXPECT_TRUE(game::AudioManager::Instance->CallMethod("PlayUIClick"));
  EXPECT_EQ(Feedback(_trace), (std::vector<std::string>{"sound Assets/Audio/click.wav " + std::to_string(0.25)}));
}

}  // namespace
