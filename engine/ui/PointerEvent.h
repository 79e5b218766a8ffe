#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

enum class PointerEventType { Down, Up, Click, Enter, Exit, DragStart, Drag, DragEnd };

/// One pointer as UI handlers see it. Positions in screen points.
struct PointerEvent {
  int pointer = 0;  ///< touch id, or -1 for the mouse
  /// Where the pointer is now.
  Vec2 position{0, 0};
  /// How far it moved since its last event.
  Vec2 delta{0, 0};
  /// Where it went down.
  Vec2 pressedAt{0, 0};
  /// It moved past the drag threshold since it went down.
  bool dragging = false;
  Ref<SceneObject> pressTarget;  ///< the object that took the press
};

}  // namespace engine
