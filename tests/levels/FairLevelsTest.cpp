// The levels play fair: a dragged piece is never lost under the bar or off the playfield, a
// thrown can is seen dropping into the bin, and the crooked picture is not straightened by
// chance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRect.h"
#include "game/levels/level_2/RotateToWin.h"
#include "game/levels/level_9/MoveToWin.h"
#include "game/share/screens/Playfield.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::Rect;
using engine::Vec2;

// The level is text because it is spliced into the scene's file name, and the path is looked up
// again after the release.
struct Piece {
  const char* level;
  const char* path;
};

// Where a drag ends. The two buttons are looked up in the open scene, since their place depends on
// the screen shape; the other two points are computed from the view's size.
enum class Where { OverTheBackButton, OverTheQuestionButton, PastTheBottomLeftCorner, PastTheRightEdge };

struct Case {
  Piece piece;
  Where where;
};

std::string Name(Where w) {
  switch (w) {
    case Where::OverTheBackButton:
      return "over the back button";
    case Where::OverTheQuestionButton:
      return "over the question button";
    case Where::PastTheBottomLeftCorner:
      return "past the bottom left corner";
    default:
      return "past the right edge";
  }
}

/// The piece's box on screen: its UI rectangle, or its collider's box through the main camera.
Rect OnScreen(engine::SceneObject& o) {
  // A UI piece is measured by its rectangle. Anything else must carry a collider, which is used
  // without a null check.
  if (auto* rect = o.Get<engine::UIRect>()) return rect->ScreenRect(rect->PointerCamera());
  engine::Bounds3 b = o.Get<engine::Collider>()->Bounds();
  // Projecting two opposite corners gives the whole box only while the camera is not turned, so
  // that the box's minimum stays its lower left on screen.
  engine::Vec3 lo = engine::Camera::Main()->WorldToScreen(b.Min()), hi = engine::Camera::Main()->WorldToScreen(b.Max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Half a pixel of slack on each side absorbs rounding: with the area starting at x = 0, a box at
// -0.4 still counts as inside and one at -0.6 does not.
bool Inside(const Rect& box, const Rect& area) {
  constexpr float Slack = 0.5f;
  return box.x >= area.x - Slack && box.y >= area.y - Slack && box.XMax() <= area.XMax() + Slack &&
         box.YMax() <= area.YMax() + Slack;
}

TEST(FairLevels, APieceLetGoOverTheBarOrOffThePlayfieldCanBeTakenAgain) {
  const Piece pieces[] = {{"4", "Cleaner"}, {"8", "Canvas/Items/Item_1"}, {"9", "PopCan"}};
  const Where places[] = {Where::OverTheBackButton, Where::OverTheQuestionButton, Where::PastTheBottomLeftCorner,
                          Where::PastTheRightEdge};
  for (const leveltest::ScreenShape& shape : leveltest::PhoneShapes) {
    for (const Piece& piece : pieces) {
      for (Where where : places) {
        SCOPED_TRACE(std::string(shape.name) + ", level " + piece.level + ", " + piece.path + ", " + Name(where));
        // Each combination of shape, piece and place boots its own game, so no drop starts from
        // where an earlier one left the piece.
        test::TestApp app(true, leveltest::OnScreen(shape));
        app.Frame(2);
        ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_" + std::string(piece.level) + ".scene"));
        app.Frame();
        Vec2 from, to;
        ASSERT_TRUE(app.ScreenCentre(piece.path, from.x, from.y));
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        switch (where) {
          case Where::OverTheBackButton:
            ASSERT_TRUE(app.ScreenCentre("LevelUI/ButtonPanel/BackButton", to.x, to.y));
            break;
          case Where::OverTheQuestionButton:
            ASSERT_TRUE(app.ScreenCentre("LevelUI/ButtonPanel/QusButton", to.x, to.y));
            break;
          case Where::PastTheBottomLeftCorner:
            // Screen y grows upwards, so this is two pixels in from the view's lower left corner;
            // the pointer itself stays within the view.
            to = {2, 2};
            break;
          case Where::PastTheRightEdge:
            to = {w - 2, h / 2};
            break;
        }
        app.Touch(InputEvent::Type::TouchDown, from.x, from.y);
        app.Frame();
        for (int i = 1; i <= 12; ++i) {
          // One step a frame; the twelfth lands exactly on the target, so the release adds no
          // movement. A drag of 240 pixels advances 20 a frame.
          Vec2 at = from + (to - from) * (i / 12.0f);
          app.Touch(InputEvent::Type::TouchMove, at.x, at.y);
          app.Frame();
        }
        app.Touch(InputEvent::Type::TouchUp, to.x, to.y);
        app.Frame(2);

        // Where it lies now, it is wholly on the playfield and below the bar.
        engine::SceneObject* o = app.Find(piece.path);
        ASSERT_TRUE(o);
        Rect box = OnScreen(*o), reach = game::Playfield::Reachable();
        Rect bar = app.Find("LevelUI/ButtonPanel")->Get<engine::UIRect>()->ScreenRect(nullptr);
        // Checked apart from the piece: if the playfield reached up behind the bar, a piece hidden
        // there would still pass the test below.
        EXPECT_LE(reach.YMax(), bar.y + 0.5f) << "the bar is part of the playfield";
        EXPECT_TRUE(Inside(box, reach)) << "[" << box.x << ", " << box.y << ", " << box.width << ", " << box.height
                                        << "] left outside [" << reach.x << ", " << reach.y << ", " << reach.width
                                        << ", " << reach.height << "]";
        Vec2 rest;
        ASSERT_TRUE(app.ScreenCentre(piece.path, rest.x, rest.y));
        // A press at its centre takes it, and it follows the finger.
        app.Touch(InputEvent::Type::TouchDown, rest.x, rest.y);
        app.Frame();
        Vec2 pull{-20, 30};
        // Near the left edge the pull turns to the right. With the playfield starting at 0, a
        // piece at x = 50 would go to 30, which is under 60, so it is pulled to 70 instead; one at
        // 100 goes left to 80.
        if (rest.x + pull.x < reach.x + 60) pull.x = 20;
        app.Touch(InputEvent::Type::TouchMove, rest.x + pull.x, rest.y + pull.y);
        app.Frame();
        Vec2 moved;
        ASSERT_TRUE(app.ScreenCentre(piece.path, moved.x, moved.y));
        // The press was at the centre, so the centre must now be under the finger, to within a
        // pixel.
        EXPECT_NEAR(moved.x, rest.x + pull.x, 1) << "not taken again";
        EXPECT_NEAR(moved.y, rest.y + pull.y, 1) << "not taken again";
      }
    }
  }
}

TEST(FairLevels, AThrownCanIsSeenDroppingIntoTheBinBeforeItIsTaken) {
  // Let go at the scope's centre and at its corners, with the can just reaching them.
  for (Vec2 corner : {Vec2(0, 0), Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
    SCOPED_TRACE(testing::Message() << corner.x << ", " << corner.y);
    leveltest::LevelApp level;
    test::TestApp& app = *level.app;
    app.Frame(2);
    ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_9.scene"));
    app.Frame();
    engine::SceneObject* can = app.Find("PopCan");
    engine::SceneObject* scope = app.Find("Scope");
    ASSERT_TRUE(can && scope);
    auto box = [](engine::SceneObject* o) { return o->Get<engine::Collider>()->Bounds(); };
    // Two boxes just touch when their centres are the sum of their half sizes apart; 0.02 less
    // leaves a sliver of overlap. Half widths of 1 and 0.3 put the can 1.28 from the scope's
    // centre.
    engine::Vec3 reach = box(scope).extents + box(can).extents - engine::Vec3(0.02f, 0.02f, 0);
    engine::Vec3 target = scope->GetTransform().Position() + engine::Vec3(corner.x * reach.x, corner.y * reach.y, 0);
    Vec2 from, to = leveltest::WorldLevel::Screen(target);
    ASSERT_TRUE(app.ScreenCentre("PopCan", from.x, from.y));
    app.Touch(InputEvent::Type::TouchDown, from.x, from.y);
    app.Frame();
    for (int i = 1; i <= 20; ++i) {
      Vec2 at = from + (to - from) * (i / 20.0f);
      app.Touch(InputEvent::Type::TouchMove, at.x, at.y);
      app.Frame();
    }
    app.Touch(InputEvent::Type::TouchUp, to.x, to.y);
    app.Frame();
    // Makes sure the release counted as a throw before the wait for the can to vanish begins.
    ASSERT_TRUE(app.Find("Puzzle")->Get<game::MoveToWin>()->IsThrown());
    engine::Bounds3 last = box(can);
    // The can is looked up anew each time, because the old pointer must not be used once the
    // object is gone. The box thus keeps the last place where the can was still found, within 120
    // frames or two seconds.
    ASSERT_TRUE(app.FramesUntil(
        [&] {
          engine::SceneObject* still = app.Find("PopCan");
          if (still) last = box(still);
          return !still;
        },
        120));
    // Where it was last drawn, the can was down in the bin, within its picture, where the front
    // wall hides it.
    engine::Vec3 bin[4];
    ASSERT_TRUE(app.Find("TrashCan")->Get<engine::SpriteRenderer>()->WorldCorners(bin));
    float top = bin[2].y, height = bin[2].y - bin[0].y, left = bin[0].x, right = bin[2].x;
    // With y upwards, the can's top must be more than a fifth of the picture's height below its
    // top, and its sides more than 8% of the width in. For a picture 2 high and 1 wide, that is
    // 0.4 down and 0.08 in.
    EXPECT_LT(last.Max().y, top - height * 0.2f) << "taken at the rim";
    EXPECT_GT(last.Min().x, left + (right - left) * 0.08f);
    EXPECT_LT(last.Max().x, right - (right - left) * 0.08f);
  }
}

// A small generator of its own, so that every standard library draws the same swipes.
struct Draws {
  uint64_t state;
  // The shifts in Unit can never leave a state of zero, so the added 1 keeps seed 0 from drawing
  // zeros for ever.
  explicit Draws(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  float Unit() {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

// How often random swipes near the picture's centre straighten it: 24 players of 10 to 30 s of
// game time each, every one a flick of 10 to 40 pixels in any direction from anywhere within 130
// pixels of the centre, over 0.1 to 0.4 s, then a rest of 0.17 to 0.83 s.
int AccidentalWins() {
  int wins = 0;
  // Every player has a fresh game and its own seed. A level that fails to open returns -1, which
  // the caller can tell from no wins at all.
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    leveltest::LevelApp level;
    test::TestApp& app = *level.app;
    app.Frame(2);
    if (!app.GoTo("Assets/Scenes/Levels/Level_2.scene")) return -1;
    app.Frame();
    auto* puzzle = app.Find("Canvas/Board")->Get<game::RotateToWin>();
    Vec2 centre;
    app.ScreenCentre("Canvas/Board", centre.x, centre.y);
    Draws draw(seed);
    const int frames = static_cast<int>(draw.Between(10, 30) * 60);
    // The time limit and the win are checked only between swipes, so the last swipe and its rest
    // may run a little past the limit.
    for (int frame = 0; frame < frames && !puzzle->IsWon();) {
      // The square root spreads the starts evenly over the disc: a draw of 0.25 gives 65 pixels,
      // and the disc within half the radius holds a quarter of the area. Without it they would
      // crowd the centre.
      float r = 130 * std::sqrt(draw.Unit()), a = draw.Between(0, 6.2831853f);
      Vec2 at = centre + Vec2(r * std::cos(a), r * std::sin(a));
      float length = draw.Between(10, 40), heading = draw.Between(0, 6.2831853f);
      // This is the whole flick, not one frame's share; the loop below divides it by the number of
      // steps.
      Vec2 step = Vec2(std::cos(heading), std::sin(heading)) * length;
      int steps = static_cast<int>(draw.Between(6, 24));
      app.Touch(InputEvent::Type::TouchDown, at.x, at.y);
      app.Frame();
      for (int i = 1; i <= steps; ++i) {
        Vec2 p = at + step * (static_cast<float>(i) / steps);
        app.Touch(InputEvent::Type::TouchMove, p.x, p.y);
        app.Frame();
      }
      Vec2 end = at + step;
      app.Touch(InputEvent::Type::TouchUp, end.x, end.y);
      int rest = static_cast<int>(draw.Between(10, 50));
      app.Frame(1 + rest);
      // One frame for the press, one for each step, and one plus the rest after the release: 6
      // steps and a rest of 10 make 18.
      frame += steps + 2 + rest;
    }
    wins += puzzle->IsWon();
  }
  return wins;
}

TEST(FairLevels, RandomSwipesNearTheCentreRarelyStraightenTheCrookedPicture) {
  int wins = AccidentalWins();
  ASSERT_GE(wins, 0) << "no level 2";
  std::printf("level 2: %d of 24 random-swipe players straightened the picture\n", wins);
  // One lucky player in 24 is allowed, about 4%; a second fails the test.
  EXPECT_LE(wins, 1);
}

}  // namespace
