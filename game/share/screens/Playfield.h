#pragma once
#include "engine/core/Math.h"

namespace engine {
class Collider;
class SceneObject;
class UIRect;
}  // namespace engine

namespace game {

/// The part of the screen where a level's pieces can be seen and taken again: the level's
/// playfield (the design size of the level UI's canvas in the safe area, or a world level's
/// camera playfield), below the level bar. A drag puzzle brings a piece dropped outside it
/// back in, so that no drop leaves a piece under the bar or off the screen.
class Playfield {
 public:
  Playfield() = delete;

  /// The rectangle in screen pixels (origin bottom left); without a level UI, the whole
  /// playfield, or the safe area when there is none.
  static engine::Rect Reachable();
  /// The shift that brings `box` wholly inside `area`: nothing when it is inside; centred on
  /// an axis where it is larger than the area.
  static engine::Vec2 ShiftInto(const engine::Rect& box, const engine::Rect& area);
  /// Moves a world object by as little as brings its collider's box inside Reachable() (the
  /// physics takes the move up at once); true when it moved.
  static bool BringInside(engine::SceneObject& object, const engine::Collider& collider);
  /// Moves a UI element by as little as brings its screen rectangle inside Reachable(); true
  /// when it moved.
  static bool BringInside(engine::UIRect& rect);
  /// Moves a UI element by a shift in screen pixels, in its parent's plane; false when its
  /// parent is no UI element.
  static bool MoveOnScreen(engine::UIRect& rect, engine::Vec2 shift);
};

}  // namespace game
