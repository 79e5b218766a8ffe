#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "support/TestApp.h"

namespace test {

/// One level of the game opened as a player reaches it (past the title, through the scene
/// flow), played by one hand, the mouse or a finger, at screen points; and what of the level a
/// player can carry: its pieces.
class LevelPlayer {
 public:
  LevelPlayer(int level, bool mouse, uint64_t seed = 1);

  bool Opened() const { return _opened; }
  TestApp& App() { return *_app; }
  int Level() const { return _level; }
  /// The level counts as passed (won, or skipped).
  bool Won() const;

  /// Each runs a frame.
  void Down(engine::Vec2 p);
  void Move(engine::Vec2 p);
  void Up(engine::Vec2 p);
  /// Moves the held pointer from `from` to `to`, `step` pixels a frame (all at once when 0).
  void MoveAlong(engine::Vec2 from, engine::Vec2 to, float step);
  /// Presses on the object at `path` where the screen shows it (only inside the view) and drags
  /// it a little towards the middle of the playfield: true when it followed. The pointer stays
  /// down at `at`.
  bool Take(const std::string& path, engine::Vec2& at);

  /// The shown objects of the level (not of its level UI) that show something inside the
  /// playfield and are smaller than it: what might be a piece.
  std::vector<std::string> Candidates() const;
  /// The pieces of `pieces` that no longer show inside the playfield, where a player can take
  /// them.
  std::vector<std::string> Lost(const std::vector<std::string>& pieces);

 private:
  void Send(engine::InputEvent::Type type, engine::Vec2 p);

  std::unique_ptr<TestApp> _app;
  int _level = 0;
  bool _mouse = false;
  bool _opened = false;
};

/// The slash path of an object from its root.
std::string PathOf(const engine::SceneObject& o);
/// The centre of what an object shows on screen; false when it shows nothing.
bool ScreenCentreOf(const engine::SceneObject* o, engine::Vec2& centre);
/// The pieces of a level: every candidate that follows a press and a short drag, each tried in
/// a level of its own (so that no trial changes what the next one meets); parts of a piece
/// left out. Runs its own games: call it while no other TestApp is alive.
std::vector<std::string> FindLevelPieces(int level);

}  // namespace test
