#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventDispatcher.h"
#include "game/levels/level_2/RotateToWin.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::SceneObject;
using game::RotateToWin;
using leveltest::AngleDelta;
using leveltest::OnCircle;
using leveltest::Shown;

constexpr float Radius = 100;  // inside the board at every angle (it is 360 x 280)
constexpr float Start = 160;   // the board's angle as the scene lays it out

struct Level {
  std::unique_ptr<test::TestApp> app = std::make_unique<test::TestApp>(true);
  SceneObject* board = nullptr;
  RotateToWin* puzzle = nullptr;
  float cx = 0, cy = 0;

  bool Open() {
    puzzle = leveltest::OpenLevel<RotateToWin>(*app, 2, "Canvas/Board");
    board = app->Find("Canvas/Board");
    return puzzle && app->ScreenCentre("Canvas/Board", cx, cy);
  }
  float Angle() const { return board->GetTransform().AngleZ(); }
  void SetAngle(float degrees) { board->GetTransform().SetRotation(engine::RotationZ(degrees)); }
  void Touch(InputEvent::Type type, float degrees) {
    float x, y;
    OnCircle(cx, cy, Radius, degrees, x, y);
    app->Touch(type, x, y);
    app->Frame();
  }
  /// Presses at `from` degrees around the centre and moves the finger to `to` in 5° steps.
  void Turn(float from, float to, bool release = true) {
    Touch(InputEvent::Type::TouchDown, from);
    float step = to > from ? 5.0f : -5.0f;
    for (float a = from + step; step > 0 ? a < to : a > to; a += step) Touch(InputEvent::Type::TouchMove, a);
    Touch(InputEvent::Type::TouchMove, to);
    if (release) Touch(InputEvent::Type::TouchUp, to);
  }
};

TEST(RotateToWin, ATapWinsExactlyWhenTheFoldedAngleIsWithinTheTolerance) {
  struct Case {
    float board, target, tolerance;
    bool wins;
  };
  const Case cases[] = {
      {5, 0, 5, true},                                                     // exactly the tolerance
      {-5, 0, 5, true},                                                    // reads as 355, folds to -5
      {5.01f, 0, 5, false},  {-5.01f, 0, 5, false}, {Start, 0, 5, false},  // as the scene lays it out
      {190, -170, 5, true},                                                // 190 reads as -170
      {181, 180, 5, false},  // reads as -179: 359 away, the difference does not wrap
      {179, 180, 5, true},   {181, -180, 5, true},  {20, 0, 20, true},  // a stored tolerance
      {20.5f, 0, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "board " << c.board << " target " << c.target << " tolerance " << c.tolerance);
    Level level;
    ASSERT_TRUE(level.Open());
    level.SetAngle(c.board);
    level.puzzle->targetAngle = c.target;
    level.puzzle->tolerance = c.tolerance;
    level.Touch(InputEvent::Type::TouchDown, 30);
    level.Touch(InputEvent::Type::TouchUp, 30);
    EXPECT_EQ(level.puzzle->IsWon(), c.wins);
    EXPECT_EQ(Shown(*level.app, "LevelUI/UI_FrameAni"), c.wins);
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), c.wins ? 2 : 0);
    level.app->Seconds(0.4);
    // A win swings the board upright (0°, whatever the target); a miss shakes and stays put.
    EXPECT_NEAR(AngleDelta(level.Angle(), c.wins ? 0 : c.board), 0, 0.01f);
    EXPECT_NEAR(level.board->GetTransform().LocalScale().x, 1, 1e-4f);
  }
}

TEST(RotateToWin, AMissShakesTheBoardUnlessLessMotionIsAskedFor) {
  for (bool lessMotion : {false, true}) {
    SCOPED_TRACE(lessMotion ? "less motion" : "motion");
    Level level;
    ASSERT_TRUE(level.Open());
    game::SaveManager::SetMotionReduced(lessMotion);
    level.Turn(0, 30, false);
    level.Touch(InputEvent::Type::TouchUp, 30);
    ASSERT_FALSE(level.puzzle->IsWon());
    float widest = 0;
    for (int f = 0; f < 15; ++f, level.app->Frame())
      widest = std::max(widest, std::fabs(AngleDelta(level.Angle(), Start + 30)));
    // The shake's swings are drawn at random and may all be small: any that is seen counts.
    if (lessMotion)
      EXPECT_LT(widest, 0.01f);
    else
      EXPECT_GT(widest, 0.05f);
    game::SaveManager::SetMotionReduced(false);
  }
}

TEST(RotateToWin, TheBoardKeepsItsAngleToTheFingerAndASecondPressTakesANewOffset) {
  Level level;
  ASSERT_TRUE(level.Open());
  ASSERT_NEAR(level.Angle(), Start, 0.01f);
  level.Turn(0, 30, false);
  EXPECT_NEAR(AngleDelta(level.Angle(), Start + 30), 0, 0.01f);
  level.Touch(InputEvent::Type::TouchUp, 30);
  EXPECT_FALSE(level.puzzle->IsWon());
  level.app->Seconds(0.3);
  EXPECT_NEAR(AngleDelta(level.Angle(), Start + 30), 0, 0.01f);  // the shake ends where it was let go

  // Grabbed on the far side, the board follows from where it is: no jump to the finger.
  level.Turn(180, 190, false);
  EXPECT_NEAR(AngleDelta(level.Angle(), Start + 40), 0, 0.01f);
  level.Touch(InputEvent::Type::TouchUp, 190);
  EXPECT_FALSE(level.puzzle->IsWon());
  level.app->Seconds(0.3);

  level.Turn(90, 90 - (Start + 40));
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_TRUE(Shown(*level.app, "LevelUI/UI_FrameAni"));
  // Once won, pointers are ignored.
  level.app->Seconds(0.4);
  level.Turn(0, 60);
  level.app->Seconds(0.4);
  EXPECT_NEAR(AngleDelta(level.Angle(), 0), 0, 0.01f);
}

TEST(RotateToWin, TheCreakLoopsFromThePressToTheRelease) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  level.Touch(InputEvent::Type::TouchDown, 0);
  EXPECT_EQ(trace.Count("loop_start", "creak_loop.wav"), 1);  // before any movement
  // Taken in hand, in the frame of the press: a short sound and a light vibration.
  EXPECT_EQ(trace.Frames("sound", "pickup.wav"), std::vector<int64_t>{engine::Time::FrameCount()});
  EXPECT_EQ(trace.Frames("vibrate"), std::vector<int64_t>{engine::Time::FrameCount()});
  EXPECT_EQ(trace.Count("loop_stop"), 0);
  EXPECT_NEAR(level.Angle(), Start, 0.01f);
  for (float a = 5; a <= 40; a += 5) level.Touch(InputEvent::Type::TouchMove, a);
  EXPECT_EQ(trace.Count("loop_start"), 1);  // one loop for the whole turn
  EXPECT_EQ(trace.Count("loop_stop"), 0);
  EXPECT_NEAR(AngleDelta(level.Angle(), Start + 40), 0, 0.01f);
  level.Touch(InputEvent::Type::TouchUp, 40);
  EXPECT_EQ(trace.Count("loop_stop", "creak_loop.wav"), 1);
  level.app->Seconds(0.3);

  // Disabled mid-turn, the board falls silent.
  level.Touch(InputEvent::Type::TouchDown, 0);
  EXPECT_EQ(trace.Count("loop_start"), 2);
  level.puzzle->SetEnabled(false);
  EXPECT_EQ(trace.Count("loop_stop"), 2);
  level.Touch(InputEvent::Type::TouchUp, 0);
  level.puzzle->SetEnabled(true);
  level.app->Seconds(0.3);

  // The winning release stops it too.
  level.Turn(0, -(Start + 40));
  EXPECT_TRUE(level.puzzle->IsWon());
  EXPECT_EQ(trace.Count("loop_start"), 3);
  EXPECT_EQ(trace.Count("loop_stop"), 3);
}

TEST(RotateToWin, WithSoundOffTheBoardTurnsAndWinsInSilence) {
  Level level;
  ASSERT_TRUE(level.Open());
  game::AudioManager::SetSoundEnabled(false);
  game::SaveManager::SetShakeEnabled(true);
  leveltest::TraceLog trace;
  level.Turn(0, -Start);
  EXPECT_TRUE(level.puzzle->IsWon());
  level.app->Seconds(1.1);
  EXPECT_TRUE(Shown(*level.app, "LevelUI/WinPanel"));
  EXPECT_EQ(trace.Count("loop_start"), 0);
  EXPECT_EQ(trace.Count("sound"), 0);
  EXPECT_EQ(trace.Count("vibrate"), 0);
}

TEST(RotateToWin, APressWhereTheLevelUIIsAlsoHitStartsNothing) {
  Level level;
  ASSERT_TRUE(level.Open());
  // Lay the level UI under the puzzle's canvas and the board over the back button, so that a
  // press reaches the board while the level UI is hit beneath it.
  level.app->Find("LevelUI")->Get<engine::UICanvas>()->drawOrder = -1;
  SceneObject* back = level.app->Find("LevelUI/ButtonPanel/BackButton");
  ASSERT_TRUE(back);
  level.board->GetTransform().SetPosition(back->GetTransform().Position());
  level.SetAngle(2);  // a release would win, had the press counted
  level.app->Frame();
  ASSERT_TRUE(level.app->ScreenCentre("Canvas/Board", level.cx, level.cy));
  std::vector<engine::UIEventDispatcher::Hit> hits;
  engine::UIEventDispatcher::Current()->HitTestAll({level.cx, level.cy}, hits);
  ASSERT_GE(hits.size(), 2u);
  ASSERT_EQ(hits.front().object, level.board);
  bool backHit = false;
  for (auto& h : hits) backHit = backHit || h.object->IsChildOf(back);
  ASSERT_TRUE(backHit);

  leveltest::TraceLog trace;
  level.app->Touch(InputEvent::Type::TouchDown, level.cx, level.cy);
  level.app->Frame();
  EXPECT_FALSE(level.puzzle->IsDragging());
  for (int i = 1; i <= 4; ++i) {
    level.app->Touch(InputEvent::Type::TouchMove, level.cx + 15 * i, level.cy - 15 * i);
    level.app->Frame();
  }
  level.app->Touch(InputEvent::Type::TouchUp, level.cx + 60, level.cy - 60);
  level.app->Frame();
  EXPECT_NEAR(level.Angle(), 2, 0.01f);
  EXPECT_FALSE(level.puzzle->IsWon());
  EXPECT_EQ(trace.Count("loop_start"), 0);

  // A press clear of the level UI keeps turning when the finger then passes over it.
  float x = level.cx + 150, y = level.cy - 120;  // on the board, below the button bar
  engine::UIEventDispatcher::Current()->HitTestAll({x, y}, hits);
  ASSERT_FALSE(hits.empty());
  ASSERT_EQ(hits.front().object, level.board);
  for (auto& h : hits) ASSERT_FALSE(h.object->IsChildOf(level.app->Find("LevelUI")));
  level.app->Touch(InputEvent::Type::TouchDown, x, y);
  level.app->Frame();
  EXPECT_TRUE(level.puzzle->IsDragging());
  level.app->Touch(InputEvent::Type::TouchMove, level.cx + 30, level.cy + 5);  // over the back button
  level.app->Frame();
  EXPECT_TRUE(level.puzzle->IsDragging());
  EXPECT_GT(std::abs(AngleDelta(level.Angle(), 2)), 10);
  EXPECT_EQ(trace.Count("loop_start"), 1);
}

}  // namespace
