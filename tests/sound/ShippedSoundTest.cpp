// The shipped sounds (tools/sound/gen_sounds.py) against what a player would hear as a fault: a
// peak over -1 dBFS (the phone's output and the browser's re-encoding need the headroom), a jump
// where a loop meets itself, a one-shot that starts or stops with a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::string AudioDir = std::string(RIDDLEBOX_SOURCE_ASSETS) + "/Audio";
constexpr int SampleRate = 22050;

// Every clip and how the game plays it: loops through LoopSound (held, scrubbed, turned, the home
// screen), the rest once.
struct Clip {
  const char* name;
  bool loop;
};
const Clip Clips[] = {
    {"ui_click", false},  {"win", false},       {"tap_ding", false},  {"pop", false},         {"wood", false},
    {"screw", false},     {"pickup", false},    {"right", false},     {"throw", false},       {"card_flip", false},
    {"pair", false},      {"creak_loop", true}, {"clean_loop", true}, {"turning_loop", true}, {"press_loop", true},
    {"home_music", true}, {"note_1", false},    {"note_2", false},    {"note_3", false},      {"note_4", false},
    {"rattle", false},    {"nope", false},
};

struct Pcm {
  std::vector<int16_t> samples;
  int rate = 0;
  std::string error;
};

uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// A 16-bit mono PCM WAV, as the generator writes it.
Pcm ReadWav(const std::string& path) {
  Pcm out;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
      std::string(d.begin() + 8, d.begin() + 12) != "WAVE") {
    out.error = "not a RIFF WAVE file";
    return out;
  }
  bool pcm16mono = false;
  for (size_t at = 12; at + 8 <= d.size();) {
    std::string id(d.begin() + at, d.begin() + at + 4);
    size_t size = Le(&d[at + 4], 4);
    size_t body = at + 8;
    if (body + size > d.size()) size = d.size() - body;
    if (id == "fmt " && size >= 16) {
      pcm16mono = Le(&d[body], 2) == 1 && Le(&d[body + 2], 2) == 1 && Le(&d[body + 14], 2) == 16;
      out.rate = static_cast<int>(Le(&d[body + 4], 4));
    } else if (id == "data") {
      for (size_t i = 0; i + 1 < size; i += 2) out.samples.push_back(static_cast<int16_t>(Le(&d[body + i], 2)));
    }
    at = body + size + (size & 1);
  }
  if (!pcm16mono) out.error = "not 16-bit mono PCM";
  if (out.samples.empty()) out.error = "no samples";
  return out;
}

double Level(int16_t s) { return std::abs(static_cast<double>(s)) / 32768.0; }
double Peak(const std::vector<int16_t>& x) {
  double peak = 0;
  for (int16_t s : x) peak = std::max(peak, Level(s));
  return peak;
}

// Each check returns what is wrong, or nothing.
std::string PeakFault(const std::vector<int16_t>& x) {
  double peak = Peak(x);
  if (peak <= std::pow(10.0, -1.0 / 20)) return "";
  return "peaks at " + std::to_string(20 * std::log10(peak)) + " dBFS, over -1 dBFS";
}

// Played round and round, the step from the last sample to the first must be no bigger than the
// steps the sound itself takes within 5 ms either side of that point.
std::string SeamFault(const std::vector<int16_t>& x) {
  const long n = static_cast<long>(x.size());
  const long around = SampleRate / 200;
  auto step = [&](long i) { return std::abs(x[(i + 1) % n] - x[i % n]); };
  int widest = 2;  // two steps of the last bit are noise, not a jump
  for (long i = n - 1 - around; i < n - 1; ++i) widest = std::max(widest, step(i));
  for (long i = 0; i < around; ++i) widest = std::max(widest, step(i));
  int seam = step(n - 1);
  if (seam <= widest) return "";
  return "jumps by " + std::to_string(seam) + " at the loop point, where its own steps are at most " +
         std::to_string(widest);
}

// A one-shot comes out of silence and goes back to it: its first and last samples are within
// -60 dBFS of zero, it takes at least a quarter of a millisecond to reach half its peak, and its
// last millisecond is 20 dB under its peak (it fades out, rather than stopping while it sounds).
std::string EndsFault(const std::vector<int16_t>& x) {
  const double quiet = std::pow(10.0, -60.0 / 20), peak = Peak(x);
  if (Level(x.front()) > quiet) return "starts at " + std::to_string(x.front()) + ", not in silence";
  if (Level(x.back()) > quiet) return "ends at " + std::to_string(x.back()) + ", not in silence";
  const size_t rise = SampleRate / 4000;
  for (size_t i = 0; i < rise && i < x.size(); ++i)
    if (Level(x[i]) >= peak / 2) return "leaps to half its peak within " + std::to_string(i) + " samples";
  const size_t tail = SampleRate / 1000;
  for (size_t i = x.size() > tail ? x.size() - tail : 0; i < x.size(); ++i)
    if (Level(x[i]) > peak * 0.1) return "still sounds " + std::to_string(x.size() - i) + " samples before its end";
  return "";
}

class ShippedClip : public ::testing::TestWithParam<Clip> {
 protected:
  void SetUp() override {
    pcm = ReadWav(AudioDir + "/" + GetParam().name + ".wav");
    ASSERT_EQ(pcm.error, "") << GetParam().name;
  }
  Pcm pcm;
};

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedClip, ::testing::ValuesIn(Clips),
                         [](const ::testing::TestParamInfo<Clip>& info) { return std::string(info.param.name); });

TEST_P(ShippedClip, PeaksAtMinusOneDbfsOrBelow) { EXPECT_EQ(PeakFault(pcm.samples), ""); }

TEST_P(ShippedClip, MeetsSilenceOrItselfWithoutAClick) {
  EXPECT_EQ(pcm.rate, SampleRate);
  EXPECT_EQ(GetParam().loop ? SeamFault(pcm.samples) : EndsFault(pcm.samples), "");
}

TEST(ShippedSound, EveryClipInAssetsAudioIsChecked) {
  std::set<std::string> listed, found;
  for (const Clip& clip : Clips) listed.insert(std::string(clip.name) + ".wav");
  for (const auto& entry : fs::directory_iterator(AudioDir))
    if (entry.path().extension() == ".wav") found.insert(entry.path().filename().string());
  EXPECT_EQ(found, listed);
}

// The checks themselves, on clips made to have each fault (and one without).
TEST(ShippedSound, ChecksCatchEachFault) {
  auto tone = [](size_t n, double level, double fadeIn, double fadeOut, double phase = 0) {
    std::vector<int16_t> x(n);
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / SampleRate;
      double env = std::min(
          {1.0, t / std::max(fadeIn, 1e-9), (static_cast<double>(n - 1 - i) / SampleRate) / std::max(fadeOut, 1e-9)});
      x[i] = static_cast<int16_t>(std::lround(32767 * level * env * std::sin(2 * M_PI * 440 * t + phase)));
    }
    return x;
  };
  std::vector<int16_t> clean = tone(4410, 0.5, 0.002, 0.02);
  EXPECT_EQ(PeakFault(clean), "");
  EXPECT_EQ(EndsFault(clean), "");
  EXPECT_NE(PeakFault(tone(4410, 0.99, 0.002, 0.02)), "") << "0 dBFS";

  std::vector<int16_t> hardStart = clean;
  hardStart[0] = 9000;
  EXPECT_NE(EndsFault(hardStart), "") << "starts off silence";
  EXPECT_NE(EndsFault(tone(4410, 0.5, 0.0, 0.02, M_PI / 2)), "") << "no ramp in: at its crest at once";
  EXPECT_NE(EndsFault(tone(4410, 0.5, 0.002, 0.001)), "") << "cut off while sounding";

  // 100 cycles of 441 Hz fill 5000 samples exactly, so that loop is seamless; cutting 37 samples
  // off makes it jump.
  std::vector<int16_t> loop(5000);
  for (size_t i = 0; i < loop.size(); ++i)
    loop[i] = static_cast<int16_t>(std::lround(16000 * std::sin(2 * M_PI * 441.0 * i / SampleRate)));
  EXPECT_EQ(SeamFault(loop), "");
  loop.resize(loop.size() - 37);
  EXPECT_NE(SeamFault(loop), "");
}

}  // namespace
