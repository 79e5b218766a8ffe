/*
 * Plays level 4 through simulated mouse and touch input and checks what the puzzle did in which
 * frame. Each case builds its own Level, whose Open loads the scene and must succeed before the
 * other helpers are used. The tests then send pointer events, run frames so that the puzzle reads
 * them, and compare the scene's objects and the puzzle's state with what they expect. A TraceLog
 * records sound events by frame number, which is how starts, stops and the win are pinned to an
 * exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/levels/level_4/CleanToWin.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::CleanToWin;
using leveltest::TraceLog;
using leveltest::Via;

constexpr const char* Loop = "clean_loop.wav";

/// Level 4 as it ships, driven through the input pipeline.
struct Level : leveltest::WorldLevel {
  // Both pointers are null until Open fills them, and the helpers below use them without a check.
  CleanToWin* puzzle = nullptr;
  SceneObject* cleaner = nullptr;

  bool Open() {
    puzzle = leveltest::OpenLevel<CleanToWin>(*app, 4);
    cleaner = app->Find("Cleaner");
    return puzzle && cleaner;
  }
  Vec3 CleanerAt() const { return cleaner->GetTransform().Position(); }
  Vec2 CleanerScreen() const { return Screen(CleanerAt()); }
  /// Moves the held pointer to `to` in steps of about 15 pixels, one frame each.
  void DragTo(Via v, Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    // The division is cut to a whole number, so steps can be a little longer than 15 pixels: 100
    // pixels give 6 steps of about 16.7. The minimum of 1 avoids dividing by zero and still runs a
    // frame when the points coincide.
    int steps = std::max(1, static_cast<int>(glm::length(d) / 15));
    for (int i = 1; i <= steps; ++i) {
      // Each point is worked out from the start rather than from the last point, so rounding does
      // not build up and the last step lands on `to`.
      Move(v, from + d * (static_cast<float>(i) / steps));
      app->Frame();
    }
  }
  int StainsLeft() {
    int n = 0;
    // A wiped stain can no longer be found by name, so each name that still resolves adds one.
    for (int i = 1; i <= 6; ++i) n += app->Find("Stain_" + std::to_string(i)) != nullptr;
    return n;
  }
};

TEST(CleanToWin, AStainUnderTheCleanerGoesAtTheFirstDragStep) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    // With the stain already under the cleaner, a wipe needs no pointer movement, which shows
    // exactly which frame counts as a drag step.
    level.app->Find("Stain_1")->GetTransform().SetPosition(level.CleanerAt());
    Vec3 before = level.CleanerAt();
    level.Down(via, level.CleanerScreen());
    level.app->Frame();
    int64_t press = engine::Time::FrameCount();
    EXPECT_EQ(events.Frames("loop_start", Loop), std::vector<int64_t>{press});
    if (via == Via::Mouse) {
      // The press frame is also the first drag step, at the same point: the cleaner stays put.
      EXPECT_EQ(level.app->Find("Stain_1"), nullptr);
    } else {
      EXPECT_NE(level.app->Find("Stain_1"), nullptr) << "a touch that just began is no drag step";
      level.app->Frame();  // the finger rests: stationary
      EXPECT_EQ(level.app->Find("Stain_1"), nullptr);
    }
    EXPECT_NEAR(glm::distance(level.CleanerAt(), before), 0, 1e-5f);
    EXPECT_EQ(level.StainsLeft(), 5);
    EXPECT_FALSE(level.puzzle->IsWon());
  }
}

TEST(CleanToWin, BoxesThatOnlyTouchWipeAndAGapDoesNot) {
  struct Case {
    const char* name;
    // Centre of the stain. At 0.75 its left edge is 0.75 - 0.25 = 0.5, exactly the cleaner's right
    // edge; 1/1024 more leaves a gap.
    float stainX;
    bool wiped;
  };
  // Exact binary sizes: the cleaner spans x -0.5..0.5, the stain is 0.5 wide.
  const Case cases[] = {{"edges touch", 0.75f, true}, {"a hair apart", 0.75f + 1.0f / 1024, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    level.cleaner->GetTransform().SetPosition({0, 0, 0});
    level.cleaner->Get<engine::BoxCollider>()->size = {1, 1};
    SceneObject* stain = level.app->Find("Stain_1");
    stain->Get<engine::BoxCollider>()->size = {0.5f, 0.5f};
    // At y 0.25 the stain spans 0 to 0.5, well within the cleaner's height, so x alone decides
    // whether the boxes meet.
    stain->GetTransform().SetPosition({c.stainX, 0.25f, 0});
    // The view's centre is world (0, 0): pressing there keeps the cleaner exactly in place.
    Vec2 centre = Level::Screen({0, 0, 0});
    ASSERT_FALSE(game::LevelUIManager::IsPointerOverLevelUI(centre));
    level.Down(Via::Mouse, centre);
    level.app->Frame();
    // Without a running drag the stain would stay in both cases, and the one with a gap would pass
    // for the wrong reason.
    ASSERT_TRUE(level.puzzle->IsDragging());
    EXPECT_EQ(level.app->Find("Stain_1") == nullptr, c.wiped);
  }
}

TEST(CleanToWin, ReleasingAnywhereEndsTheDragAndStopsTheLoop) {
  enum class End { MouseUp, TouchUp, TouchCancel, Disable };
  struct Case {
    const char* name;
    Via via;
    End end;
  };
  const Case cases[] = {{"mouse up", Via::Mouse, End::MouseUp},
                        {"touch ended", Via::Touch, End::TouchUp},
                        {"touch cancelled", Via::Touch, End::TouchCancel},
                        {"puzzle disabled", Via::Touch, End::Disable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    Vec2 start = level.CleanerScreen();
    level.Down(c.via, start);
    level.app->Frame();
    // Up the left edge, clear of the stains, then over the level UI: a drag in progress goes on.
    Vec2 corner{30, 800};
    level.DragTo(c.via, start, {30, start.y});
    level.DragTo(c.via, {30, start.y}, corner);
    Vec2 ui = level.BackButton();
    level.DragTo(c.via, corner, ui);
    // The cleaner has followed the pointer onto the button, to within half a pixel.
    EXPECT_NEAR(glm::distance(level.CleanerScreen(), ui), 0, 0.5f);
    ASSERT_TRUE(level.puzzle->IsDragging());
    switch (c.end) {
      case End::MouseUp:
      case End::TouchUp:
        level.Up(c.via, ui);
        break;
      case End::TouchCancel:
        level.app->Touch(InputEvent::Type::TouchCancel, ui.x, ui.y);
        break;
      case End::Disable:
        // Hiding the puzzle's object ends the drag with no pointer event at all; the finger is
        // still down.
        level.app->Find("Puzzle")->SetShown(false);
        break;
    }
    level.app->Frame();
    int64_t end = engine::Time::FrameCount();
    std::vector<int64_t> stops = events.Frames("loop_stop", Loop);
    ASSERT_EQ(stops.size(), 1u);
    // A release is read in the next frame, so the stop carries that frame's number. Hiding the
    // puzzle stops the loop at once, before that frame runs, hence one less.
    EXPECT_EQ(stops[0], c.end == End::Disable ? end - 1 : end);
    EXPECT_EQ(events.Frames("loop_start", Loop).size(), 1u);
    if (c.end == End::Disable) continue;
    EXPECT_FALSE(level.puzzle->IsDragging());
    Vec3 released = level.CleanerAt();
    level.Move(c.via, {270, 300});
    level.app->Frame(2);
    EXPECT_EQ(level.CleanerAt(), released);
  }
}

TEST(CleanToWin, WhileTheFirstTouchDragsTheMouseDoesNotPullTheCleaner) {
  Level level;
  ASSERT_TRUE(level.Open());
  Vec2 on = level.CleanerScreen();
  level.Down(Via::Touch, on, 0);
  level.app->Frame();
  // The mouse goes down 100 pixels away on both axes, so a cleaner that followed it would miss the
  // expected point by far more than the tolerance.
  level.Down(Via::Mouse, on + Vec2(-100, 100));
  level.Move(Via::Touch, on + Vec2(30, 40), 0);
  level.app->Frame();
  EXPECT_NEAR(glm::distance(level.CleanerScreen(), on + Vec2(30, 40)), 0, 0.5f);
}

TEST(CleanToWin, TheLastWipeWinsInItsFrameAndStopsTheLoop) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    TraceLog events;
    Vec2 at = level.CleanerScreen();
    level.Down(via, at);
    level.app->Frame();
    int64_t lastWipe = -1;
    for (int i = 1; i <= 6 && lastWipe < 0; ++i) {
      Vec2 stain;
      // A stain wiped on the way to an earlier one has no screen position any more and is passed
      // over.
      if (!level.app->ScreenCentre("Stain_" + std::to_string(i), stain.x, stain.y)) continue;
      Vec2 d = stain - at;
      // Same stepping as DragTo, but written out so that the stains are counted after every frame
      // and the stroke stops in the very frame of the last wipe.
      int steps = std::max(1, static_cast<int>(glm::length(d) / 15));
      for (int s = 1; s <= steps; ++s) {
        at = at + d / static_cast<float>(steps);
        level.Move(via, at);
        level.app->Frame();
        if (level.StainsLeft() == 0) {
          lastWipe = engine::Time::FrameCount();
          break;
        }
        EXPECT_FALSE(level.puzzle->IsWon());
      }
    }
    // Still -1 if the strokes ended with a stain left over.
    ASSERT_GT(lastWipe, 0);
    EXPECT_TRUE(level.puzzle->IsWon());
    EXPECT_FALSE(level.puzzle->IsDragging());
    EXPECT_EQ(level.puzzle->CleanedObjects().size(), 6u);
    EXPECT_EQ(events.Frames("sound", "win.wav"), std::vector<int64_t>{lastWipe});
    // The pointer is still down here, so it is the win that stops the loop, not a release.
    EXPECT_EQ(events.Frames("loop_stop", Loop), std::vector<int64_t>{lastWipe});
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 4);
    // Won: the cleaner no longer follows, and letting go starts nothing again.
    Vec3 won = level.CleanerAt();
    level.Move(via, at + Vec2(-60, -60));
    level.app->Frame();
    level.Up(via, at);
    level.app->Frame();
    EXPECT_EQ(level.CleanerAt(), won);
    EXPECT_EQ(events.Frames("loop_start", Loop).size(), 1u);
    EXPECT_EQ(events.Frames("sound", "win.wav").size(), 1u);
  }
}

TEST(CleanToWin, NothingLeftToCleanWinsAtTheFirstDragStep) {
  for (bool destroyed : {false, true}) {
    for (Via via : {Via::Mouse, Via::Touch}) {
      SCOPED_TRACE(std::string(destroyed ? "only destroyed targets, " : "no targets, ") + Name(via));
      Level level;
      ASSERT_TRUE(level.Open());
      if (destroyed) {
        // The list keeps its entries here, but their objects are destroyed; the other case empties
        // the list itself. Both must count as nothing left to clean.
        for (auto& target : level.puzzle->gameObjects) SceneObject::Destroy(target.Get());
      } else {
        level.puzzle->gameObjects.clear();
      }
      level.app->Frame();
      TraceLog events;
      level.Down(via, level.CleanerScreen());
      level.app->Frame();
      // A mouse press is already a drag step in its own frame, while a touch that just began is
      // not and needs one more frame.
      EXPECT_EQ(level.puzzle->IsWon(), via == Via::Mouse);
      if (via == Via::Touch) level.app->Frame();
      EXPECT_TRUE(level.puzzle->IsWon());
      // The current frame is the press frame for the mouse and the one after it for touch, so the
      // win sound must fall on the first drag step either way.
      EXPECT_EQ(events.Frames("sound", "win.wav"), std::vector<int64_t>{engine::Time::FrameCount()});
      EXPECT_EQ(events.Frames("loop_stop", Loop), std::vector<int64_t>{engine::Time::FrameCount()});
    }
  }
}

}  // namespace
