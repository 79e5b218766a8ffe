#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIMotion.h"
#include "game/levels/level_12/RepeatToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using game::RepeatToWin;
using leveltest::Shown;

struct Level : leveltest::LevelApp {
  RepeatToWin* puzzle = nullptr;

  bool Open() {
    puzzle = leveltest::OpenLevel<RepeatToWin>(*app, 12);
    return puzzle && puzzle->Sequence().size() == 5;
  }
  /// The lamp lit now (1 to 4), 0 when none is.
  int Lit() {
    for (int n = 1; n <= 4; ++n)
      if (Shown(*app, "Canvas/Lamps/Lamp_" + std::to_string(n) + "/Glow")) return n;
    return 0;
  }
  /// Runs until the show is over; the lamps it lit, in order.
  std::vector<int> Watch() {
    // A tapped lamp's own glow fades before the show lights any.
    app->FramesUntil([&] { return Lit() == 0; }, 60);
    std::vector<int> seen;
    int last = 0;
    for (int frame = 0; frame < 600 && (puzzle->IsShowing() || frame == 0); ++frame) {
      app->Frame();
      int lit = Lit();
      if (lit && lit != last) seen.push_back(lit);
      last = lit;
    }
    return seen;
  }
  void TapLamp(int n) {
    float x, y;
    ASSERT_TRUE(app->ScreenCentre("Canvas/Lamps/Lamp_" + std::to_string(n), x, y));
    app->Tap(x, y);
  }
  std::vector<int> RoundOf(int round) {
    std::vector<int> lamps;
    for (int k = 0; k < RepeatToWin::RoundLength(round); ++k) lamps.push_back(puzzle->Sequence()[k] + 1);
    return lamps;
  }
};

TEST(RepeatToWin, NoLampLightsTwiceInARow) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::Seed(seed);
    Level level;
    ASSERT_TRUE(level.Open());
    const std::vector<int>& s = level.puzzle->Sequence();
    for (size_t i = 1; i < s.size(); ++i) EXPECT_NE(s[i], s[i - 1]) << "seed " << seed;
  }
}

TEST(RepeatToWin, EachRoundShowsItsLampsWithTheirNotesAndALampTappedMeanwhileDimsAndCountsForNothing) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  ASSERT_TRUE(level.puzzle->IsShowing());
  // A tap while the lamps are shown: the lamp dims in the frame the finger lifts, with its
  // sound, and the show goes on.
  level.TapLamp(2);
  engine::SceneObject* lamp = level.app->Find("Canvas/Lamps/Lamp_2");
  ASSERT_TRUE(lamp && lamp->Get<engine::UIMotion>());
  EXPECT_EQ(lamp->Get<engine::UIMotion>()->Playing(), engine::MotionKind::Dim);
  EXPECT_EQ(trace.Frames("sound", "nope.wav"), std::vector<int64_t>{engine::Time::FrameCount()});
  level.TapLamp(1);
  std::vector<int> seen = level.Watch();
  std::vector<int> want = level.RoundOf(0);
  EXPECT_EQ(seen, want);
  EXPECT_EQ(trace.Count("sound", "nope.wav"), 2);
  EXPECT_EQ(trace.Count("sound", "wood.wav"), 0);
  std::vector<std::string> notes;
  for (const std::string& clip : trace.Clips("sound"))
    if (clip.find("note_") != std::string::npos) notes.push_back(clip);
  ASSERT_EQ(notes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NE(notes[i].find("note_" + std::to_string(want[i])), std::string::npos) << i;
  // The show took the lead-in and each lamp's time lit and dark.
  auto frames = trace.Frames("sound", "note_");
  ASSERT_EQ(frames.size(), want.size());
  const float step = RepeatToWin::LitTime + RepeatToWin::GapTime;
  EXPECT_NEAR((frames.back() - frames.front()) / 60.0, step * (want.size() - 1), 1.5 / 60);
  EXPECT_EQ(level.puzzle->Round(), 0);
}

TEST(RepeatToWin, TheRoundIsThePlayersFromTheFrameItsLastLampGoesDark) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  std::vector<int> round = level.RoundOf(0);
  // Wait for the round's last lamp to light, then for its glow to go.
  ASSERT_TRUE(level.app->FramesUntil([&] { return trace.Frames("sound", "note_").size() == round.size(); }));
  ASSERT_TRUE(level.app->FramesUntil([&] { return level.Lit() == 0; }, 60));
  // The first lamp of the round, pressed at once: taken, with its note and its glow.
  trace.Clear();
  level.TapLamp(round[0]);
  EXPECT_EQ(trace.Count("sound", "nope.wav"), 0);
  EXPECT_EQ(trace.Count("sound", "note_" + std::to_string(round[0]) + ".wav"), 1);
  EXPECT_EQ(level.Lit(), round[0]);
}

TEST(RepeatToWin, AWrongLampShowsTheRoundAgainAndThreeRoundsRepeatedWin) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  level.Watch();
  std::vector<int> first = level.RoundOf(0);
  // Right, right, then wrong: the thud, and the same round again from its start.
  level.TapLamp(first[0]);
  level.TapLamp(first[1]);
  level.TapLamp(first[2] % 4 + 1);
  EXPECT_EQ(trace.Count("sound", "wood.wav"), 1);
  EXPECT_TRUE(level.puzzle->IsShowing());
  EXPECT_EQ(level.Watch(), first);
  EXPECT_EQ(level.puzzle->Round(), 0);

  for (int round = 0; round < RepeatToWin::RoundCount; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    if (round > 0) {
      EXPECT_EQ(level.Watch(), level.RoundOf(round));
    }
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(Shown(*level.app, "Canvas/Rounds/Round_" + std::to_string(n) + "/Done"), n <= round);
    for (int n : level.RoundOf(round)) {
      ASSERT_FALSE(level.puzzle->IsWon());
      level.TapLamp(n);
    }
  }
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_FALSE(level.puzzle->IsShowing());
  EXPECT_TRUE(Shown(*level.app, "Canvas/Rounds/Round_3/Done"));
  EXPECT_TRUE(Shown(*level.app, "LevelUI/UI_FrameAni"));
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 12);
  EXPECT_EQ(trace.Count("sound", "wood.wav"), 1);
  // Won, the lamps answer no more and nothing is shown again.
  level.TapLamp(1);
  level.app->Frame(120);
  EXPECT_EQ(level.Lit(), 0);
  EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
}

}  // namespace
