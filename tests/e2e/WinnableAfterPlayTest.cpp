// Still winnable after any play: every level of the build, played at random for half a minute
// of game time with each of a few seeds (taps, drags slow and fast, holds with a still or a
// trembling finger, two fingers, anywhere on the playfield, half of them begun on a piece where
// the level has pieces), must then be won by the player bot,
// which reads only the screen, from wherever that play left it. A level the bot cannot win
// fails the test, naming the level, the seed and what the play lost; a piece that no longer
// shows where it can be taken fails it too. Chance wins and lost pieces are counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bot/PlayerBot.h"
#include "engine/core/RandomStream.h"
#include "game/share/screens/Playfield.h"
#include "support/BuildLevels.h"
#include "support/LevelPlayer.h"
#include "support/RandomGestures.h"

namespace {

// A few seeds a level keep it cheap under the sanitizers; RIDDLEBOX_WINNABLE_SEEDS=200 gives
// the long form (about a minute in the release build).
constexpr int DefaultSeeds = 6;
constexpr double PlaySeconds = 30;

int SeedCount() {
  const char* text = std::getenv("RIDDLEBOX_WINNABLE_SEEDS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : DefaultSeeds;
}
constexpr int Fps = 60;
// Long enough for anything thrown to land and a win set off by the last gesture to show.
constexpr double SettleSeconds = 3;

std::string Listed(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "nothing" : s;
}

class WinnableAfterPlay : public ::testing::TestWithParam<int> {};

TEST_P(WinnableAfterPlay, RandomPlayLeavesEveryLevelWinnable) {
  const int level = GetParam();
  const std::vector<std::string> pieces = test::FindLevelPieces(level);
  const int seeds = SeedCount();
  int chanceWins = 0, botWins = 0, lostPieces = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    test::LevelPlayer play(level, false, seed);
    ASSERT_TRUE(play.Opened()) << "level " << level << " did not open";
    test::TestApp& app = play.App();
    engine::RandomStream rng(seed);
    test::RandomGestures gestures(rng, game::Playfield::Reachable());
    test::InputScript script;
    for (int frame = 0; frame < PlaySeconds * Fps && !play.Won(); ++frame) {
      if (script.empty()) {
        std::vector<engine::Vec2> targets;
        for (const std::string& piece : pieces)
          if (engine::Vec2 c; test::ScreenCentreOf(app.Find(piece), c)) targets.push_back(c);
        gestures.SetTargets(targets);
        gestures.Any(script);
        test::RandomGestures::Wait(script, gestures.Int(0, 20));
      }
      for (const engine::InputEvent& e : script.front()) app.App().InjectEvent(e);
      script.pop_front();
      app.Frame();
    }
    // The gesture under way ends, as a hand lifts.
    for (; !script.empty(); script.pop_front()) {
      for (const engine::InputEvent& e : script.front()) app.App().InjectEvent(e);
      app.Frame();
    }
    app.Seconds(SettleSeconds);
    const std::string where = "level " + std::to_string(level) + ", seed " + std::to_string(seed);
    // A level won by chance may keep its pieces where the win left them (the can in the bin).
    if (play.Won()) {
      ++chanceWins;
      continue;
    }
    const std::vector<std::string> lost = play.Lost(pieces);
    lostPieces += static_cast<int>(lost.size());
    if (!lost.empty()) {
      // The bot sees only the screen: what left it is out of its reach, and of a player's.
      ADD_FAILURE() << where << ": after " << PlaySeconds << " s of random play " << Listed(lost)
                    << " no longer shows where it can be taken";
      continue;
    }
    e2e::PlayerBot bot(app, seed % 2 ? e2e::Pointer::Touch : e2e::Pointer::Mouse);
    if (bot.WinLevel()) {
      ++botWins;
    } else {
      ADD_FAILURE() << where << ": after " << PlaySeconds << " s of random play the level can no longer be won ("
                    << bot.Trouble() << "); lost: " << Listed(lost);
    }
  }
  std::printf("winnable: level %d: %d seeds, %d won by chance, %d by the bot afterwards; %d pieces lost\n", level,
              seeds, chanceWins, botWins, lostPieces);
  RecordProperty("chanceWins", chanceWins);
  RecordProperty("lostPieces", lostPieces);
}

INSTANTIATE_TEST_SUITE_P(, WinnableAfterPlay, ::testing::ValuesIn(test::BuildLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level_" + std::to_string(info.param);
                         });

}  // namespace
