#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class TypeInfo;
class UIGraphic;

/// Turns pointers into UI events: press, release, click, drag, enter and exit, delivered to the
/// element under the pointer (its nearest handler). The element that takes a press receives
/// that pointer's drag and release. Without a current dispatcher the UI receives no input.
class UIEventDispatcher : public Component {
 public:
  static void Describe(TypeInfo& type);
  /// The live dispatcher that handles input, or nullptr.
  static UIEventDispatcher* Current();

  float dragThreshold = 10;  ///< screen points of movement before a press becomes a drag

  struct Hit {
    /// The element hit; valid until the tree changes.
    UIGraphic* graphic;
    /// Its object.
    SceneObject* object;
  };
  /// Every hit-testable element of every canvas under the point, front to back.
  void HitTestAll(Vec2 screenPosition, std::vector<Hit>& out) const;
  /// The frame step: dispatches this frame's pointers.
  void Dispatch();

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  struct PointerState {
    PointerEvent event;
    Ref<SceneObject> hovered;
    Ref<SceneObject> pressHandler;
    Ref<SceneObject> dragHandler;
    Ref<SceneObject> clickHandler;
    bool down = false;
  };
  void Press(PointerState& p, Vec2 pos);
  void Move(PointerState& p, Vec2 pos);
  void Release(PointerState& p, Vec2 pos, bool cancelled);
  void Hover(PointerState& p, Vec2 pos);
  void Unhover(PointerState& p);
  /// The front-most element under a point, or nullptr.
  SceneObject* TopHit(Vec2 pos);
  void CancelAll();
  std::map<int, PointerState> _pointers;
  std::vector<Hit> _hits;
  Vec2 _lastMouse{0, 0};
  bool _dispatching = false;
  bool _cancelPending = false;
};

}  // namespace engine
