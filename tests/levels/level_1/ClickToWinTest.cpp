/*
 * Opens level 1 afresh for the mouse, for a finger and for a finger with less motion, taps the
 * button once, and checks by frame number when the sound, the buzz, the rattle and the win come.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/levels/level_1/ClickToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelHands.h"

namespace {
using game::ClickToWin;
using leveltest::Via;

constexpr const char* Box = "Canvas/Panel/Image1";

TEST(ClickToWin, TheTapIsAnsweredAtOnceTheBoxRattlesAndTheWinComesASecondLater) {
  struct Case {
    Via via;
    bool lessMotion;
  };
  for (Case c : {Case{Via::Mouse, false}, Case{Via::Touch, false}, Case{Via::Touch, true}}) {
    const Via via = c.via;
    SCOPED_TRACE(std::string(Name(via)) + (c.lessMotion ? ", less motion" : ""));
    leveltest::Hands level;
    ASSERT_TRUE(level.Open<ClickToWin>(1));
    game::SaveManager::SetMotionReduced(c.lessMotion);
    engine::SceneObject* box = level.app->Find(Box);
    ASSERT_TRUE(box);
    leveltest::TraceLog trace;
    level.Tap(via, level.At(std::string(Box) + "/Button"));
    // Read before another frame runs: the sound and the buzz must carry this very number, and the
    // win's delay is counted from it.
    const int64_t tap = engine::Time::FrameCount();
    EXPECT_EQ(trace.Frames("sound", "tap_ding.wav"), std::vector<int64_t>{tap});
    EXPECT_EQ(trace.Frames("vibrate"), std::vector<int64_t>{tap});
    // The box is seen to move from the frame of the tap on (with less motion it stays still), and
    // is still before the win.
    float widest = std::fabs(leveltest::AngleDelta(box->GetTransform().AngleZ(), 0));
    // Looks first and steps after, so the tap's own frame is in the sample; the 30 frames end
    // about halfway to the win.
    for (int f = 0; f < 30; ++f, level.app->Frame())
      widest = std::max(widest, std::fabs(leveltest::AngleDelta(box->GetTransform().AngleZ(), 0)));
    if (c.lessMotion)
      EXPECT_EQ(widest, 0.0f);
    else
      EXPECT_GT(widest, 1.0f);
    ASSERT_TRUE(level.app->FramesUntil([&] { return leveltest::Shown(*level.app, "LevelUI/UI_FrameAni"); }, 120));
    // The 30 frames of the loop count too, so a win 58 to 62 frames after the tap passes.
    EXPECT_NEAR(engine::Time::FrameCount() - tap, 60, 2);
    EXPECT_FLOAT_EQ(leveltest::AngleDelta(box->GetTransform().AngleZ(), 0), 0);
    game::SaveManager::SetMotionReduced(false);
  }
}

}  // namespace
