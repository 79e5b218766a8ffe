/*
 * Checks what a SoundSource plays, for how long and what it writes to the trace. The fixture makes
 * two short clips and sends the trace to a string, and the tests attach sources, advance the app's
 * time and compare IsPlaying, OneShotCount and the trace. A loop shows up there as loop_start and
 * loop_stop, other playback as sound. Expected states follow from the clip lengths, 0.5 s and 0.1
 * s, so changing either means going through the waits again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestSupport.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
using audiotest::TraceEvents;
using engine::LogLevel;
using engine::SceneObject;
using engine::SoundClip;
using engine::SoundSource;

// Headless: the null backend, which keeps the state a device would give.
class AudioSoundSource : public ::testing::Test {
 protected:
  void SetUp() override {
    _root.Write("Assets/Audio/radio.wav", audiotest::WavFile({8000, 1, 16, 4000}));  // 0.5 s
    _root.Write("Assets/Audio/tick.wav", audiotest::WavFile({8000, 1, 16, 800}));    // 0.1 s
    engine::Trace::SetMemorySink(&_trace);
  }
  // Members are destroyed in reverse order, _trace before _app, so the sink has to be detached
  // before the app shuts down.
  void TearDown() override { engine::Trace::SetMemorySink(nullptr); }

  std::shared_ptr<SoundClip> Clip(const std::string& path) { return audiotest::LoadClip(path); }
  /// A source whose fields are set before it joins the game, as a scene file does.
  SoundSource* AddSource(SceneObject* object, std::shared_ptr<SoundClip> clip, bool loop, bool playOnCreate,
                         float volume = 1.0f) {
    auto source = std::make_unique<SoundSource>();
    source->clip = std::move(clip);
    source->loop = loop;
    source->playOnCreate = playOnCreate;
    source->volume = volume;
    // The object takes over the source, and the pointer returned here is borrowed: it is valid
    // only as long as the object keeps the component.
    return static_cast<SoundSource*>(object->Attach(std::move(source)));
  }

  test::TestApp _app;
  test::TempAssetRoot _root;
  std::string _trace;
};

// Ends a running loop in four ways and expects the same pair of events each time. The last way
// destroys the parent, so the loop has to stop along with a whole subtree.
TEST_F(AudioSoundSource, LoopTracesStartAndStopWithItsObjectHoweverItEnds) {
  struct Case {
    const char* name;
    std::function<void(SoundSource&)> end;
  };
  const std::vector<Case> cases = {
      {"Stop()", [](SoundSource& s) { s.Stop(); }},
      {"component disabled", [](SoundSource& s) { s.SetEnabled(false); }},
      {"object deactivated", [](SoundSource& s) { s.Owner()->SetShown(false); }},
      {"object destroyed", [](SoundSource& s) { SceneObject::Destroy(s.Owner()->Parent()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sink keeps appending to the same string, so events of the previous case would otherwise
    // be counted again.
    _trace.clear();
    engine::Ref<SceneObject> room = SceneObject::Create("Room");
    SceneObject* radio = SceneObject::Create("Radio", room.Get());
    SoundSource* source = AddSource(radio, Clip("Assets/Audio/radio.wav"), true, true);
    _app.Seconds(2);  // well past the clip's length
    EXPECT_TRUE(source->IsPlaying());

    c.end(*source);
    // The source may be gone after this frame, so from here on only the trace is examined.
    _app.Frame();
    // An empty name returns all events in order. Two filtered calls would lose the order of start
    // and stop.
    auto loops = TraceEvents(_trace, "");
    std::vector<std::string> names;
    for (auto& e : loops)
      if (e["event"] == "loop_start" || e["event"] == "loop_stop") names.push_back(e["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"loop_start", "loop_stop"}));
    for (auto& e : loops) {
      if (e["event"] != "loop_start" && e["event"] != "loop_stop") continue;
      EXPECT_EQ(e["clip"], "Assets/Audio/radio.wav");
      EXPECT_EQ(e["object"], "Room/Radio");
    }
    EXPECT_TRUE(TraceEvents(_trace, "sound").empty());
    // The destroy case has already removed the room; in the other cases it must go now, before the
    // next case creates the same names.
    if (room) SceneObject::Destroy(room.Get());
    _app.Frame();
  }
}

TEST_F(AudioSoundSource, PlayedOnceSoundsForItsLengthAndHoldsWhilePaused) {
  SoundSource* source = AddSource(SceneObject::Create("Speaker"), Clip("Assets/Audio/radio.wav"), false, false, 0.5f);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  // The event is expected straight after Play, without a frame in between.
  auto sounds = TraceEvents(_trace, "sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "Assets/Audio/radio.wav");
  EXPECT_DOUBLE_EQ(sounds[0]["volume"].get<double>(), 0.5);
  EXPECT_TRUE(TraceEvents(_trace, "loop_start").empty());

  _app.Seconds(0.25);
  EXPECT_TRUE(source->IsPlaying());
  engine::InputEvent background;
  background.type = engine::InputEvent::Type::Background;
  _app.App().InjectEvent(background);
  _app.Seconds(3);  // a long time in the background does not use the sound up
  EXPECT_TRUE(source->IsPlaying());
  engine::InputEvent foreground;
  foreground.type = engine::InputEvent::Type::Foreground;
  _app.App().InjectEvent(foreground);
  // Only foreground time counts: 0.25 + 0.1 = 0.35 s is still inside the 0.5 s clip, and the 0.3 s
  // that follow bring it to 0.65 s, past the end.
  _app.Seconds(0.1);
  EXPECT_TRUE(source->IsPlaying());
  _app.Seconds(0.3);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSoundSource, OneShotsOverlapWithoutDisturbingTheClip) {
  SoundSource* source = AddSource(SceneObject::Create("Board"), Clip("Assets/Audio/radio.wav"), true, true, 0.8f);
  auto tick = Clip("Assets/Audio/tick.wav");
  auto radio = Clip("Assets/Audio/radio.wav");
  source->PlayOneShot(tick, 0.5f);
  source->PlayOneShot(tick, 0.5f);
  source->PlayOneShot(radio, 2.0f);  // louder than full volume is full volume
  source->PlayOneShot(nullptr, 1.0f);
  // Three and not four: the null clip is ignored, and the loop is not counted as a one-shot.
  EXPECT_EQ(source->OneShotCount(), 3);
  EXPECT_TRUE(source->IsPlaying());

  auto sounds = TraceEvents(_trace, "sound");
  ASSERT_EQ(sounds.size(), 3u);
  std::vector<std::pair<std::string, double>> seen;
  for (auto& s : sounds) seen.emplace_back(s["clip"], s["volume"].get<double>());
  // Kept as a float because the pairs are compared exactly: 0.8f * 0.5f widened to double is
  // slightly more than 0.4. The third one-shot would reach 0.8 * 2 = 1.6 and is held at 1.
  const float quiet = 0.8f * 0.5f;
  EXPECT_EQ(seen,
            (std::vector<std::pair<std::string, double>>{
                {"Assets/Audio/tick.wav", quiet}, {"Assets/Audio/tick.wav", quiet}, {"Assets/Audio/radio.wav", 1.0}}));

  _app.Seconds(0.2);  // the ticks are over, the long one-shot and the loop go on
  EXPECT_EQ(source->OneShotCount(), 1);
  EXPECT_TRUE(source->IsPlaying());
  // Stop ends the one-shots as well as the loop; the long one-shot had about 0.3 s left.
  source->Stop();
  EXPECT_EQ(source->OneShotCount(), 0);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSoundSource, PlaysOnCreateOnceItIsFirstEnabledAndNeverWhileDisabled) {
  SceneObject* object = SceneObject::Create("Jukebox");
  auto source = std::make_unique<SoundSource>();
  source->clip = Clip("Assets/Audio/radio.wav");
  source->loop = true;
  // Disabled before Attach, which AddSource cannot do, so that joining the game does not start the
  // loop.
  source->SetEnabled(false);
  auto* s = static_cast<SoundSource*>(object->Attach(std::move(source)));
  engine::Log::Capture cap;
  s->Play();
  s->PlayOneShot(Clip("Assets/Audio/tick.wav"));
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->OneShotCount(), 0);
  // Each refused call logs one warning that names the object.
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Jukebox"), 2);
  EXPECT_TRUE(TraceEvents(_trace, "loop_start").empty());
  EXPECT_TRUE(TraceEvents(_trace, "sound").empty());

  // The refused Play above has not used up the start on creation: the first enabling still
  // triggers it, without waiting for a frame.
  s->SetEnabled(true);
  EXPECT_TRUE(s->IsPlaying());
  s->SetEnabled(false);
  s->SetEnabled(true);
  // Disabling ended the loop, and enabling again does not bring it back, because the start on
  // creation happens once.
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(TraceEvents(_trace, "loop_start").size(), 1u);
}

TEST_F(AudioSoundSource, PlayKeepsARunningLoopAndRestartsASoundPlayedOnce) {
  SoundSource* source = AddSource(SceneObject::Create("Music"), Clip("Assets/Audio/radio.wav"), true, false);
  source->Play();
  source->Play();
  // The second Play leaves the running loop alone; a restart would have traced another start and a
  // stop.
  EXPECT_EQ(TraceEvents(_trace, "loop_start").size(), 1u);
  EXPECT_TRUE(TraceEvents(_trace, "loop_stop").empty());

  // Switching to a sound played once ends the loop first.
  source->loop = false;
  source->Play();
  _app.Seconds(0.4);
  source->Play();
  // Without the restart 0.4 + 0.4 = 0.8 s would be past the 0.5 s clip; with it the sound is only
  // 0.4 s in.
  _app.Seconds(0.4);
  EXPECT_TRUE(source->IsPlaying());  // restarted, so not yet over
  EXPECT_EQ(TraceEvents(_trace, "loop_stop").size(), 1u);
  // The restart is traced as a sound of its own, so two calls give two events.
  EXPECT_EQ(TraceEvents(_trace, "sound").size(), 2u);
}

TEST_F(AudioSoundSource, ACopyCarriesTheFieldsButPlaysOnlyWhatItStarts) {
  SceneObject* original = SceneObject::Create("Radio");
  SoundSource* playing = AddSource(original, Clip("Assets/Audio/radio.wav"), true, false, 0.3f);
  playing->Play();
  // The copy is taken while the loop runs. With playOnCreate off, a copy that played could only
  // have inherited that state.
  SceneObject* copy = SceneObject::Copy(*original, nullptr);
  auto* copied = copy->Get<SoundSource>();
  ASSERT_NE(copied, nullptr);
  // Compares pointers: both sources share one clip object, while each keeps its own playback.
  EXPECT_EQ(copied->clip, playing->clip);
  EXPECT_TRUE(copied->loop);
  EXPECT_FLOAT_EQ(copied->volume, 0.3f);
  EXPECT_FALSE(copied->IsPlaying());
  playing->Stop();
  EXPECT_FALSE(copied->IsPlaying());
  copied->Play();
  EXPECT_TRUE(copied->IsPlaying());
  // Starting the copy must not revive the original, which was stopped above.
  EXPECT_FALSE(playing->IsPlaying());
}

}  // namespace
