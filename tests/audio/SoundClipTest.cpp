/*
 * Checks how sound files become clips: generated bytes go to a temporary asset root,
 * SoundClip::Load reads them by path, and the clip's fields or the error text are compared. Two
 * table-driven tests cover accepted and refused files, and a third covers sharing between loads.
 * The last test goes through the scene manager instead, with two broken clips in one scene, and
 * checks the log, the trace and the state of the sources.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestSupport.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
using audiotest::WavFile;
using audiotest::WavShape;
using engine::LogLevel;
using engine::SoundClip;

TEST(AudioSoundClip, ReadsLengthAndFormatFromTheHeader) {
  struct Case {
    const char* name;
    std::string path;
    std::string bytes;
    SoundClip::Format format;
    float length;
    int sampleRate;
    int channels;
  };
  // The values are sample rate, channels, bits and frames, in the order WavShape declares them;
  // 22050 frames at 44100 Hz last 0.5 s.
  WavShape stereo{44100, 2, 16, 22050};
  stereo.listChunkFirst = true;
  WavShape padded{8000, 1, 8, 2000};
  padded.oddChunkFirst = true;
  // The header reads; whether the samples decode is found out at the first play.
  WavShape twelveBit{8000, 1, 12, 800};
  // Each expected length is frames, or the last Ogg position, divided by the sample rate: 2000 /
  // 8000 gives 0.25 s. The two misnamed files expect the format of their bytes, and an Ogg whose
  // last position is all ones, meaning unknown, expects length 0.
  const std::vector<Case> cases = {
      {"mono 16-bit", "Assets/Audio/mono.wav", WavFile({8000, 1, 16, 4000}), SoundClip::Format::Wav, 0.5f, 8000, 1},
      {"stereo after a LIST chunk", "Assets/Audio/stereo.wav", WavFile(stereo), SoundClip::Format::Wav, 0.5f, 44100, 2},
      {"after an odd-sized chunk", "Assets/Audio/padded.wav", WavFile(padded), SoundClip::Format::Wav, 0.25f, 8000, 1},
      {"upper-case extension", "Assets/Audio/LOUD.WAV", WavFile({8000, 1, 16, 8000}), SoundClip::Format::Wav, 1.0f,
       8000, 1},
      {"12-bit samples", "Assets/Audio/twelve.wav", WavFile(twelveBit), SoundClip::Format::Wav, 0.1f, 8000, 1},
      {"Ogg Vorbis", "Assets/Audio/music.ogg", audiotest::OggFile(44100, 2, 88200), SoundClip::Format::Ogg, 2.0f, 44100,
       2},
      {"a WAV named .ogg", "Assets/Audio/named.ogg", WavFile({8000, 1, 16, 4000}), SoundClip::Format::Wav, 0.5f, 8000,
       1},
      // The browser's page ships music as Ogg under its .wav name: the content decides.
      {"Ogg named .wav", "Assets/Audio/home_music.wav", audiotest::OggFile(22050, 1, 44100), SoundClip::Format::Ogg,
       2.0f, 22050, 1},
      {"Ogg with no final position", "Assets/Audio/open.ogg", audiotest::OggFile(22050, 1, ~0ull),
       SoundClip::Format::Ogg, 0.0f, 22050, 1},
  };
  test::TempAssetRoot root;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Write(c.path, c.bytes);
    std::string error;
    std::shared_ptr<SoundClip> clip = SoundClip::Load(c.path, error);
    // A null clip ends the whole test here, because the checks below dereference it; the later
    // cases then do not run.
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Path(), c.path);
    EXPECT_EQ(clip->GetFormat(), c.format);
    EXPECT_NEAR(clip->Length(), c.length, 1e-4);
    EXPECT_EQ(clip->SampleRate(), c.sampleRate);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_FALSE(clip->IsPlaceholder());
    // Holds for the 12-bit file and the Ogg filler too, since loading has not tried to decode
    // their samples.
    EXPECT_FALSE(clip->IsUndecodable());
  }
}

TEST(AudioSoundClip, RefusesWhatIsNotASoundWithAReason) {
  struct Case {
    const char* name;
    std::string path;
    std::string bytes;  // not written when empty
    std::string reason;
  };
  WavShape noData;
  noData.withData = false;
  // The cut file keeps 10 bytes: "RIFF", the four size bytes and "WA", so it ends inside the
  // "WAVE" tag. The file without channels has an empty data chunk as well, yet the reason must
  // name the channels.
  const std::vector<Case> cases = {
      {"missing file", "Assets/Audio/none.wav", "", "file not found"},
      {"garbage", "Assets/Audio/garbage.wav", "this is not audio, just some text", "not a WAV file"},
      {"cut inside the header", "Assets/Audio/cut.wav", WavFile({}).substr(0, 10), "not a WAV file"},
      {"no sound data", "Assets/Audio/empty.wav", WavFile(noData), "without sound data"},
      {"no channels", "Assets/Audio/silent.wav", WavFile({8000, 0, 16, 10}), "no channels"},
      {"garbage ogg", "Assets/Audio/garbage.ogg", "OggX and more", "not an OGG file"},
      {"another format", "Assets/Audio/song.mp3", "ID3 whatever", "only .wav and .ogg"},
  };
  test::TempAssetRoot root;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty entry leaves the path unwritten, which is what makes the missing-file case.
    if (!c.bytes.empty()) root.Write(c.path, c.bytes);
    // A fresh string for each case keeps an earlier reason from satisfying the search below.
    std::string error;
    EXPECT_EQ(SoundClip::Load(c.path, error), nullptr);
    // Looks for a part of the message, so the loader may put other text around the reason.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(AudioSoundClip, SharesOneClipPerUnchangedFile) {
  test::TempAssetRoot root;
  root.Write("Assets/Audio/tap.wav", WavFile({8000, 1, 16, 800}));
  std::string error;
  auto first = SoundClip::Load("Assets/Audio/tap.wav", error);
  auto again = SoundClip::Load("Assets/Audio/tap.wav", error);
  // Two failed loads would both be null and compare equal, so this check must come before the
  // comparison.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);

  // The artist replaces the file: the next load reads the new one.
  root.Write("Assets/Audio/tap.wav", WavFile({8000, 1, 16, 1600}));
  auto replaced = SoundClip::Load("Assets/Audio/tap.wav", error);
  ASSERT_NE(replaced, nullptr);
  // The old clip is still held by first and again, so its address cannot be reused and different
  // pointers do mean different clips.
  EXPECT_NE(replaced, first);
  // 1600 frames at 8000 Hz are 0.2 s, against 0.1 s for the file that was replaced.
  EXPECT_NEAR(replaced->Length(), 0.2f, 1e-4);
}

TEST(AudioSoundClip, SceneWithBrokenClipsLoadsWithOneErrorEachAndStaysSilent) {
  test::TestApp app;
  test::TempAssetRoot root;
  root.Write("Assets/Audio/bad.wav", "RIFX garbage that no reader takes");
  root.Write("Assets/Scenes/Broken.scene", R"({
    "objects": [
      { "name": "Speaker", "components": [
        { "type": "SoundSource", "clip": "Assets/Audio/bad.wav", "volume": 0.5, "playOnCreate": true } ] },
      { "name": "Radio", "components": [
        { "type": "SoundSource", "clip": "Assets/Audio/missing.ogg", "loop": true, "positional": 0 } ] }
    ]
  })");
  engine::SceneManager::Get().SetBuildList({"Assets/Scenes/Broken.scene"});
  std::string trace;
  engine::Trace::SetMemorySink(&trace);
  engine::Log::Capture cap;

  ASSERT_NE(engine::SceneManager::Get().BeginLoad("Assets/Scenes/Broken.scene"), nullptr);
  // The checks below do not wait for the load, so these three frames have to cover it and the
  // start of both sources.
  app.Frame(3);
  engine::Trace::SetMemorySink(nullptr);

  // The total together with the count per path shows that each broken clip is reported once, not
  // again on later frames, and that nothing else logs an error.
  EXPECT_EQ(cap.Count(LogLevel::Error), 2);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Assets/Audio/bad.wav"), 1);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Assets/Audio/missing.ogg"), 1);
  auto* speaker = app.Find("Speaker")->Get<engine::SoundSource>();
  auto* radio = app.Find("Radio")->Get<engine::SoundSource>();
  ASSERT_NE(speaker, nullptr);
  ASSERT_NE(radio, nullptr);
  ASSERT_NE(speaker->clip, nullptr);
  // A clip that fails to load in a scene is replaced by a placeholder, so the source's clip is not
  // null.
  EXPECT_TRUE(speaker->clip->IsPlaceholder());
  EXPECT_FLOAT_EQ(speaker->volume, 0.5f);
  EXPECT_FALSE(speaker->IsPlaying());
  // A loop keeps its state although nothing can sound.
  EXPECT_TRUE(radio->loop);
  // The scene sets no playOnCreate for Radio and the test never calls Play, so the loop starts
  // from the field's default.
  EXPECT_TRUE(radio->IsPlaying());
  EXPECT_EQ(audiotest::TraceEvents(trace, "loop_start").size(), 1u);
}

}  // namespace
