// The presses that must not take hold of a world puzzle's piece, one table for every level with
// such a piece: just beside it, over the level UI with the piece under it, the mouse while a
// finger is down, and a second finger (leveltest::StrayPresses). After each the piece stands as
// it stood, the puzzle holds nothing, and nothing was heard or felt.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "game/levels/level_4/CleanToWin.h"
#include "game/levels/level_5/LockToWin.h"
#include "game/levels/level_6/BalloonToWin.h"
#include "game/levels/level_9/MoveToWin.h"
#include "levels/LevelTestKit.h"

namespace {
using engine::SceneObject;
using engine::Vec2;
using leveltest::WorldLevel;

struct Piece {
  int level;
  const char* what;
  /// Opens the level (false when it does not open) and finds the piece.
  SceneObject* (*open)(WorldLevel&);
  /// True while the puzzle holds its piece.
  bool (*holding)(WorldLevel&);
  Vec2 beside;  ///< from the piece's centre to a point just off it, in pixels
  /// Where the first finger of the two-pointer cases goes down, taking hold of nothing.
  Vec2 (*elsewhere)(WorldLevel&, SceneObject& piece);
  Vec2 drag;        ///< how far the stray press then drags
  int framesAfter;  ///< frames run after the drag, before looking
};

template <class Puzzle>
Puzzle* PuzzleOf(WorldLevel& level) {
  SceneObject* o = level.app->Find("Puzzle");
  return o ? o->Get<Puzzle>() : nullptr;
}

SceneObject* Found(WorldLevel& level, bool opened, const char* path) {
  return opened ? level.app->Find(path) : nullptr;
}

const Piece Pieces[] = {
    {4,
     "the cleaner (140 pixels wide)",
     [](WorldLevel& l) { return Found(l, leveltest::OpenLevel<game::CleanToWin>(*l.app, 4), "Cleaner"); },
     [](WorldLevel& l) { return PuzzleOf<game::CleanToWin>(l)->IsDragging(); },
     {-120, 0},
     [](WorldLevel&, SceneObject& piece) { return WorldLevel::Screen(piece.GetTransform().Position()) + Vec2(0, 300); },
     {0, 200},
     0},
    {5,
     "a lock (70 pixels across; beside it is its board, which does not turn)",
     [](WorldLevel& l) -> SceneObject* {
       game::LockToWin* puzzle = leveltest::OpenLevel<game::LockToWin>(*l.app, 5);
       return puzzle && !puzzle->LockStates().empty() ? puzzle->LockStates()[0]->lockTransform.Get() : nullptr;
     },
     [](WorldLevel& l) { return PuzzleOf<game::LockToWin>(l)->Holding() != nullptr; },
     {60, 0},
     [](WorldLevel&, SceneObject&) {
       return WorldLevel::Screen({0, -3.6f, 0});
     },  // the wall between the locks
     {0, 0},
     9},
    {6,
     "the hand (110 pixels wide)",
     [](WorldLevel& l) { return Found(l, leveltest::OpenLevel<game::BalloonToWin>(*l.app, 6, "Puzzle", 6), "Hand"); },
     [](WorldLevel& l) { return PuzzleOf<game::BalloonToWin>(l)->IsDragging(); },
     {-80, 0},
     [](WorldLevel&, SceneObject&) { return Vec2(270, 600); },
     {40, 90},
     0},
    {9,
     "the can (60 pixels wide)",
     [](WorldLevel& l) { return Found(l, leveltest::OpenLevel<game::MoveToWin>(*l.app, 9), "PopCan"); },
     [](WorldLevel& l) { return PuzzleOf<game::MoveToWin>(l)->IsDragging(); },
     {40, 0},
     [](WorldLevel&, SceneObject&) { return Vec2(270, 600); },
     {40, 90},
     0},
};

TEST(StrayPress, APressThatMustNotTakeAPieceDoesNot) {
  for (const Piece& piece : Pieces)
    for (const leveltest::StrayPressCase& c : leveltest::StrayPresses) {
      SCOPED_TRACE("level " + std::to_string(piece.level) + ", " + piece.what + ": " + c.name);
      WorldLevel level;
      SceneObject* object = piece.open(level);
      ASSERT_TRUE(object);
      leveltest::StrayAim aim = level.Aim(c, *object, piece.beside, piece.elsewhere(level, *object));
      leveltest::TraceLog events;
      const engine::Vec3 before = object->GetTransform().Position();
      const float angle = object->GetTransform().AngleZ();
      level.PressAndDrag(c.via, aim, piece.drag);
      level.app->Frame(piece.framesAfter);
      EXPECT_FALSE(piece.holding(level));
      EXPECT_EQ(object->GetTransform().Position(), before);
      EXPECT_NEAR(object->GetTransform().AngleZ(), angle, 1e-3f);
      EXPECT_TRUE(events.Frames("sound").empty()) << "a sound played";
      EXPECT_TRUE(events.Frames("loop_start").empty()) << "a loop started";
      EXPECT_TRUE(events.Frames("vibrate").empty()) << "the phone shook";
    }
}

}  // namespace
