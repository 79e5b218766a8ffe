/*
 * Runs SoundSource on the mixer backend to check who gets a voice, and what is left of a sound
 * when the device is paused, closed or locked. Busy voices are measured from the outside: a test
 * asks for more one-shots than there are voices and counts those that got one, so a loop holding a
 * voice shows up as one fewer. The device and the trace sink are global, so the fixture opens the
 * device before each test and closes it and detaches the sink afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "audio/AudioTestSupport.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/mixer/MixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
using engine::LogLevel;
using engine::SceneObject;
using engine::SoundClip;
using engine::SoundSource;

// The real mixer on SDL's dummy driver: everything but the speaker.
class AudioDevice : public ::testing::Test {
 protected:
  // The driver has to be chosen before Open, because SDL reads the variable when its audio starts
  // up.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Long enough that nothing ends while a test looks at it.
    _root.Write("Assets/Audio/long.wav", audiotest::WavFile({8000, 1, 16, 80000}));
    // The header reads; the mixer takes no 12-bit samples.
    _root.Write("Assets/Audio/twelve.wav", audiotest::WavFile({8000, 1, 12, 800}));
    engine::Trace::SetMemorySink(&_trace);
    ASSERT_TRUE(engine::AudioDevice::Open());
    ASSERT_TRUE(engine::AudioDevice::Backend().HasDevice());
  }
  void TearDown() override {
    engine::AudioDevice::Close();
    // The lock is global and outlasts a test, so one that ends early while locked must not leave
    // the next one silent.
    engine::AudioDevice::SetUnlocked(true);
    engine::Trace::SetMemorySink(nullptr);
  }

  std::shared_ptr<SoundClip> Clip(const std::string& path) { return audiotest::LoadClip(path); }
  // The fields are filled in before Attach takes the source over. playOnCreate is off, so a test
  // decides when the loop starts; the returned pointer belongs to the new object.
  SoundSource* LoopSource(const std::string& name) {
    auto source = std::make_unique<SoundSource>();
    source->clip = Clip("Assets/Audio/long.wav");
    source->loop = true;
    source->playOnCreate = false;
    return static_cast<SoundSource*>(SceneObject::Create(name)->Attach(std::move(source)));
  }
  /// Asks for more one-shots than there are voices; how many got one.
  int FillVoices(SoundSource& source) {
    auto clip = Clip("Assets/Audio/long.wav");
    // Six requests more than there are voices, so some must fail even when all voices are free.
    // The count equals the number of free voices only if the source has no one-shot running
    // beforehand.
    for (int i = 0; i < engine::MixerBackend::VoiceCount + 6; ++i) source.PlayOneShot(clip);
    return source.OneShotCount();
  }

  test::TestApp _app;
  test::TempAssetRoot _root;
  // Destroyed before _app, as members go in reverse order, so TearDown must have detached the sink
  // by then.
  std::string _trace;
};

TEST_F(AudioDevice, UndecodableClipGivesOneErrorLineAndStaysSilent) {
  auto clip = Clip("Assets/Audio/twelve.wav");
  auto source = std::make_unique<SoundSource>();
  source->clip = clip;
  source->playOnCreate = false;
  auto* s = static_cast<SoundSource*>(SceneObject::Create("Speaker")->Attach(std::move(source)));

  engine::Log::Capture cap;
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  s->PlayOneShot(clip);
  EXPECT_EQ(s->OneShotCount(), 0);
  s->loop = true;
  s->Play();
  EXPECT_TRUE(s->IsPlaying());  // a loop keeps its state, silent
  _app.Frame();

  // Three requests for the clip, one error line: the failure is remembered on the clip and not
  // reported again.
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Assets/Audio/twelve.wav"), 1);
  EXPECT_TRUE(clip->IsUndecodable());
  // The loop is not among these two; a looping start is traced as loop_start, as the pause test
  // below shows.
  EXPECT_EQ(audiotest::TraceEvents(_trace, "sound").size(), 2u);  // asked for, though not heard
}

TEST_F(AudioDevice, OneShotsTakeFreeVoicesUntilAllAreBusy) {
  SoundSource* source = LoopSource("Board");
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The loop holds one voice; each one-shot takes another of its own.
  EXPECT_EQ(FillVoices(*source), engine::MixerBackend::VoiceCount - 1);
  EXPECT_TRUE(source->IsPlaying());

  // Stop ends the one-shots together with the loop, so the second fill finds every voice free and
  // gets one more than the first.
  source->Stop();
  EXPECT_EQ(source->OneShotCount(), 0);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(FillVoices(*source), engine::MixerBackend::VoiceCount);
}

TEST_F(AudioDevice, PauseHoldsEverythingAndALoopOutlivesTheDevice) {
  SoundSource* source = LoopSource("Music");
  source->Play();
  source->PlayOneShot(Clip("Assets/Audio/long.wav"));

  engine::InputEvent e;
  e.type = engine::InputEvent::Type::Background;
  _app.App().InjectEvent(e);
  _app.Frame();
  EXPECT_TRUE(engine::AudioDevice::IsPaused());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->OneShotCount(), 1);
  e.type = engine::InputEvent::Type::Foreground;
  _app.App().InjectEvent(e);
  _app.Frame();
  EXPECT_FALSE(engine::AudioDevice::IsPaused());

  engine::AudioDevice::Close();
  EXPECT_FALSE(engine::AudioDevice::IsOpen());
  // Closing drops the one-shot for good, while the loop is kept as a state of the source that the
  // next Open can take up again.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->OneShotCount(), 0);

  // Back on a device, the loop sounds again: it holds a voice.
  ASSERT_TRUE(engine::AudioDevice::Open());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(FillVoices(*source), engine::MixerBackend::VoiceCount - 1);
  // For the trace this is one unbroken loop: pausing, closing and reopening add neither a second
  // start nor a stop.
  EXPECT_EQ(audiotest::TraceEvents(_trace, "loop_start").size(), 1u);
  EXPECT_TRUE(audiotest::TraceEvents(_trace, "loop_stop").empty());
}

TEST_F(AudioDevice, LockedDeviceStartsNothingUntilUnlocked) {
  engine::AudioDevice::SetUnlocked(false);
  SoundSource* source = LoopSource("Title");
  source->Play();
  source->PlayOneShot(Clip("Assets/Audio/long.wav"));
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->OneShotCount(), 0);

  engine::AudioDevice::SetUnlocked(true);
  EXPECT_TRUE(source->IsPlaying());
  // One voice fewer than the total: the loop took its voice on unlocking, without a second Play.
  // The one-shot asked for while locked was dropped, not queued, or it would be in this count.
  EXPECT_EQ(FillVoices(*source), engine::MixerBackend::VoiceCount - 1);
}

}  // namespace
