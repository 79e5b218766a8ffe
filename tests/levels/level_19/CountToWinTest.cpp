#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIText.h"
#include "game/levels/level_19/CountToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelHands.h"

namespace {
using game::CountToWin;
using leveltest::Via;

struct Level : leveltest::Hands {
  CountToWin* puzzle = nullptr;
  bool Open() {
    puzzle = Hands::Open<CountToWin>(19);
    return puzzle != nullptr;
  }
  /// Presses the keys of `keys` in order: digits, 'C' for clear, '=' for enter.
  void Type(Via v, const std::string& keys) {
    for (char k : keys) {
      std::string name = k == 'C' ? "Clear" : k == '=' ? "Enter" : std::string(1, k);
      Tap(v, At("Canvas/Keypad/Key_" + name));
    }
  }
  std::string Shows() { return app->Find("Canvas/Display/Digits")->Get<engine::UIText>()->Text(); }
};

// The answer is what a player counts: the ducks shown on the pond, each a picture of its own.
TEST(CountToWin, TheDucksOnThePondAreTheAnswer) {
  Level level;
  ASSERT_TRUE(level.Open());
  const engine::SceneObject* pond = level.app->Find("Canvas/Pond");
  ASSERT_TRUE(pond);
  int ducks = 0;
  for (int i = 0; i < pond->ChildCount(); ++i) {
    const engine::SceneObject* duck = pond->Child(i);
    const engine::UIImage* picture = duck->Get<engine::UIImage>();
    if (duck->Name().rfind("Duck_", 0) == 0 && duck->IsShownInTree() && picture && picture->sprite) ++ducks;
  }
  EXPECT_EQ(ducks, 12) << "the pond the hint speaks of";
  EXPECT_EQ(level.Shows(), "-");
  level.Type(Via::Touch, std::to_string(ducks) + "=");
  EXPECT_TRUE(level.puzzle->IsWon()) << "entering the count of ducks shown wins";
}

TEST(CountToWin, OnlyTheCountEnteredWins) {
  struct Case {
    const char* keys;
    bool wins;
    const char* shows;  // the display after the keys
  };
  const Case cases[] = {
      {"12=", true, "12"},   {"012=", true, "012"}, {"1=", false, "-"},   {"21=", false, "-"},
      {"9C12=", true, "12"}, {"1234=", false, "-"}, {"=", false, "-"},    {"12", false, "12"},
      {"123C", false, "-"},  {"0=", false, "-"},    {"120=", false, "-"}, {"00012=", false, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Level level;
    ASSERT_TRUE(level.Open());
    leveltest::TraceLog trace;
    level.Type(Via::Touch, c.keys);
    EXPECT_EQ(level.puzzle->IsWon(), c.wins);
    EXPECT_EQ(level.Shows(), c.shows);
    EXPECT_EQ(trace.Count("sound", "right.wav"), c.wins ? 1 : 0);
  }
}

TEST(CountToWin, AWrongCountShakesTheDisplayAndClearsItAndTheNextKeyCountsAtOnce) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    leveltest::TraceLog trace;
    level.Type(via, "11=");
    EXPECT_EQ(trace.Frames("sound", "wood.wav"), std::vector<int64_t>{engine::Time::FrameCount()});
    EXPECT_EQ(level.app->Find("Canvas/Display")->Get<engine::UIMotion>()->Playing(), engine::MotionKind::Shake);
    EXPECT_EQ(level.Shows(), "-");
    // The very next keys go in, each with its click, while the display still shakes.
    int clicks = trace.Count("sound", "ui_click.wav");
    level.Type(via, "1");
    EXPECT_EQ(level.Shows(), "1");
    EXPECT_EQ(trace.Count("sound", "ui_click.wav"), clicks + 1);
    level.Type(via, "2=");
    EXPECT_TRUE(level.puzzle->IsWon());
    level.app->Seconds(1.5);
    EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
    EXPECT_TRUE(game::SaveManager::GetPassedLevelList().count(19));
    // Won, the keypad takes no more keys.
    level.Type(via, "5");
    EXPECT_EQ(level.Shows(), "12");
  }
}

TEST(CountToWin, AKeyThatCannotGoInShakesTheDisplayWithASoftSound) {
  struct Case {
    const char* before;  // keys pressed first
    const char* key;     // the key that cannot go in
    const char* shows;
  };
  // A fourth digit on the full display, and enter with nothing entered.
  const Case cases[] = {{"123", "4", "123"}, {"", "=", "-"}, {"5C", "=", "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " then " + c.key);
    Level level;
    ASSERT_TRUE(level.Open());
    level.Type(Via::Touch, c.before);
    level.app->Seconds(0.5);  // any shake of the keys before has settled
    engine::UIMotion* motion = level.app->Find("Canvas/Display")->Get<engine::UIMotion>();
    ASSERT_EQ(motion->Playing(), engine::MotionKind::None);
    leveltest::TraceLog trace;
    level.Type(Via::Touch, c.key);
    EXPECT_EQ(motion->Playing(), engine::MotionKind::Shake);
    EXPECT_EQ(trace.Frames("sound", "nope.wav"), std::vector<int64_t>{engine::Time::FrameCount()});
    EXPECT_EQ(trace.Count("sound"), 1) << "no click, no wrong answer";
    EXPECT_EQ(level.Shows(), c.shows);
    EXPECT_FALSE(level.puzzle->IsWon());
  }
}

}  // namespace
