// A whole game played by the bot, recorded, and replayed by the real binary: the same input, seed
// and frame time must give the same observable run, line for line of the trace, with the
// player's reduced motion too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bot/PlayerBot.h"
#include "engine/core/Time.h"
#include "engine/runtime/AppConfig.h"
#include "game/share/manager/SceneLoader.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using e2e::PlayerBot;
using e2e::Pointer;

constexpr uint64_t Seed = 20261224;

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The game binaries of other builds named in RIDDLEBOX_REPLAY_ALSO (separated by ':').
std::vector<std::string> OtherBinaries() {
  std::vector<std::string> out;
  const char* list = std::getenv("RIDDLEBOX_REPLAY_ALSO");
  std::string text = list ? list : "";
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(':', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

/// Empty when both are the same; otherwise the first line where they part.
std::string FirstDifference(const std::vector<std::string>& played, const std::vector<std::string>& replayed) {
  for (size_t i = 0; i < played.size() || i < replayed.size(); ++i) {
    const std::string a = i < played.size() ? played[i] : "(the end)";
    const std::string b = i < replayed.size() ? replayed[i] : "(the end)";
    if (a != b) return "line " + std::to_string(i + 1) + ":\n  played:   " + a + "\n  replayed: " + b;
  }
  return "";
}

TEST(Determinism, AReplayedWholeGameTracesTheSameAsItsPlay) {
  test::TempFolder folder;
  const std::string record = folder.File("game.jsonl"), prefs = folder.File("prefs.json");
  const std::string played = folder.File("played.trace"), replayed = folder.File("replayed.trace");
  engine::AppConfig config;
  config.seed = Seed;
  config.recordFile = record;
  config.traceFile = played;
  config.prefsFile = prefs;
  int64_t frames = 0;
  {
    test::TestApp app(true, config);
    PlayerBot bot(app);
    ASSERT_TRUE(bot.StartGame());
    ASSERT_TRUE(bot.EnterLevel(1));
    const int levels = game::SceneLoader::GetMaxLevelInBuildSettings();
    for (int level = 1; level <= levels; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      // Both pointers, as players use them: the record holds touches and the mouse.
      bot.UsePointer(level % 2 ? Pointer::Touch : Pointer::Mouse);
      ASSERT_TRUE(bot.WinLevel()) << bot.Trouble();
      ASSERT_TRUE(bot.TapNext());
    }
    ASSERT_EQ(bot.SettledScene(), "HomeScene");
    frames = engine::Time::FrameCount();
  }
  // Each replay starts from no save, as the play did, at the same path (log lines name it), or
  // from one that holds only the given settings.
  auto replay = [&](const std::string& binary, const std::string& settings = "") {
    fs::remove(prefs);
    fs::remove(prefs + ".lock");
    if (!settings.empty()) std::ofstream(prefs) << "{\"values\": {" << settings << "}, \"version\": 1}\n";
    const std::string args = "--headless --seed " + std::to_string(Seed) + " --frames " + std::to_string(frames) +
                             " --replay '" + record + "' --trace '" + replayed + "' --prefs '" + prefs + "'";
    test::GameRun run = test::RunGame(binary, args);
    EXPECT_EQ(run.exitCode, 0) << binary << ": " << run.output;
    return Lines(replayed);
  };
  const std::vector<std::string> trace = Lines(played);
  ASSERT_GT(trace.size(), 100u) << "the play left too little trace to compare";
  std::string difference = FirstDifference(trace, replay(RIDDLEBOX_BINARY));
  EXPECT_TRUE(difference.empty()) << difference;
  // The same record and seed replayed by the game built with another compiler and standard
  // library (CI names the g++ build's binary in the clang build's run) must give the same run.
  for (const std::string& other : OtherBinaries()) {
    SCOPED_TRACE(other);
    ASSERT_TRUE(fs::exists(other)) << "RIDDLEBOX_REPLAY_ALSO names a binary that is not there";
    difference = FirstDifference(trace, replay(other));
    EXPECT_TRUE(difference.empty()) << difference;
  }
  // Less motion changes only what is drawn: every scene, sound, vibration and log line comes in
  // the same frame as with motion.
  difference = FirstDifference(trace, replay(RIDDLEBOX_BINARY, "\"ReduceMotion\": {\"int\": 1}"));
  EXPECT_TRUE(difference.empty()) << "with motion reduced: " << difference;
  RecordProperty("frames", static_cast<int>(frames));
}

}  // namespace
