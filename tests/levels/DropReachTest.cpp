// The drag puzzles never lose a piece: let go over the level bar or past an edge of the
// playfield, the piece lies where a finger can take it again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "game/share/screens/Playfield.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::Rect;
using engine::Vec2;

// `level` is the number as text, put straight into the scene's path; `path` finds the piece within
// that scene.
struct Piece {
  const char* level;
  const char* path;
};

enum class Where { OverTheBackButton, OverTheQuestionButton, PastTheBottomLeftCorner, PastTheRightEdge };

struct Case {
  Piece piece;
  Where where;
};

std::string Name(Where w) {
  // The right edge has no case of its own, so a new place added to Where would be reported under
  // its name until it gets one.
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
  // UI pieces are measured by their rectangle; a piece without one must have a collider, which is
  // read without a null check.
  if (auto* rect = o.Get<engine::UIRect>()) return rect->ScreenRect(rect->PointerCamera());
  engine::Bounds3 b = o.Get<engine::Collider>()->Bounds();
  // Two opposite corners are enough only while the camera looks straight at the scene without any
  // turn.
  engine::Vec3 lo = engine::Camera::Main()->WorldToScreen(b.Min()), hi = engine::Camera::Main()->WorldToScreen(b.Max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Inside(const Rect& box, const Rect& area) {
  // Half a pixel of rounding is forgiven on each side: with an area starting at x 0, a box at -0.5
  // is inside and one at -0.6 is not.
  constexpr float Slack = 0.5f;
  return box.x >= area.x - Slack && box.y >= area.y - Slack && box.XMax() <= area.XMax() + Slack &&
         box.YMax() <= area.YMax() + Slack;
}

TEST(DropReach, APieceLetGoOverTheBarOrOffThePlayfieldCanBeTakenAgain) {
  const Piece pieces[] = {{"4", "Cleaner"}, {"8", "Canvas/Items/Item_1"}, {"9", "PopCan"}};
  const Where places[] = {Where::OverTheBackButton, Where::OverTheQuestionButton, Where::PastTheBottomLeftCorner,
                          Where::PastTheRightEdge};
  struct Shape {
    const char* name;
    int width, height;
    engine::EdgeInsets insets;
  };
  // The design size, and a tall phone with a notch and a gesture bar at its real pixels.
  const Shape shapes[] = {{"9:16", 540, 960, {}}, {"9:20 with a notch", 1080, 2400, {110, 0, 60, 0}}};
  // Two shapes, three pieces and four places make 24 runs, each in an app of its own, so no drop
  // affects the next.
  for (const Shape& shape : shapes) {
    for (const Piece& piece : pieces) {
      for (Where where : places) {
        SCOPED_TRACE(std::string(shape.name) + ", level " + piece.level + ", " + piece.path + ", " + Name(where));
        engine::AppConfig config = leveltest::WithFrameTime(1.0 / 60);
        // Size and insets have to be set before the app is built from this config.
        config.width = shape.width;
        config.height = shape.height;
        config.safeArea = shape.insets;
        test::TestApp app(true, config);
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
            // Two pixels inside the window's corner: the pointer stays on screen, while a piece
            // centred on it would stick out over the edges.
            to = {2, 2};
            break;
          case Where::PastTheRightEdge:
            // On a 540 by 960 screen this is (538, 480).
            to = {w - 2, h / 2};
            break;
        }
        app.Touch(InputEvent::Type::TouchDown, from.x, from.y);
        app.Frame();
        for (int i = 1; i <= 12; ++i) {
          // The twelfth step gives a factor of 1 and lands exactly on `to`, so the release comes
          // without a jump.
          Vec2 at = from + (to - from) * (i / 12.0f);
          app.Touch(InputEvent::Type::TouchMove, at.x, at.y);
          app.Frame();
        }
        app.Touch(InputEvent::Type::TouchUp, to.x, to.y);
        app.Frame(2);

        // Where it lies now, it is wholly on the playfield and below the bar.
        engine::SceneObject* o = app.Find(piece.path);
        // Looked up again after the drop, since a piece that was destroyed meanwhile would be lost
        // as well.
        ASSERT_TRUE(o);
        Rect box = OnScreen(*o), reach = game::Playfield::Reachable();
        Rect bar = app.Find("LevelUI/ButtonPanel")->Get<engine::UIRect>()->ScreenRect(nullptr);
        // Screen y grows upwards and the bar lies at the top. If the playfield reached into the
        // bar, being inside it would not prove that the piece is clear of the bar.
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
        // Near the left edge the pull goes right instead. With the playfield starting at x 0 and
        // the piece at x 50, 50 - 20 = 30 is below 60, so it is pulled to 70.
        if (rest.x + pull.x < reach.x + 60) pull.x = 20;
        app.Touch(InputEvent::Type::TouchMove, rest.x + pull.x, rest.y + pull.y);
        app.Frame();
        Vec2 moved;
        ASSERT_TRUE(app.ScreenCentre(piece.path, moved.x, moved.y));
        // A piece that was not taken stays put and misses by 20 pixels across and 30 up, far more
        // than the one pixel allowed.
        EXPECT_NEAR(moved.x, rest.x + pull.x, 1) << "not taken again";
        EXPECT_NEAR(moved.y, rest.y + pull.y, 1) << "not taken again";
      }
    }
  }
}

}  // namespace
