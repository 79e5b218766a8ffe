#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class TypeInfo;
class UIRect;

/// Scrolls its content inside a viewport by dragging; after release the content glides on and
/// slows down (glide), and springs back past the ends (elastic).
class UIScrollView : public Component, public PointerHandler {
 public:
  static void Describe(TypeInfo& type);

  /// What scrolls; it moves within its parent.
  Ref<UIRect> content;
  /// The window it is seen through; the content glides and springs to its edges.
  Ref<UIRect> viewport;
  /// Scrolls sideways.
  bool horizontal = true;
  /// Scrolls up and down.
  bool vertical = false;
  /// After a release the content glides on, slowing down, instead of stopping.
  bool glide = true;
  float keptPerSecond = 0.135f;  ///< velocity kept after one second
  float springTime = 0.1f;       ///< seconds to spring back

  /// 0 = the content's left end in view, 1 = its right end.
  float ScrollFraction() const;
  /// Moves the content to that fraction (clamped to 0..1) at once.
  void SetScrollFraction(float value);
  /// How fast the content glides, in canvas units per second.
  Vec2 Velocity() const { return _velocity; }
  /// Sets the glide (0 stops it); the content springs back past its ends as ever.
  void SetVelocity(Vec2 v) { _velocity = v; }
  /// A pointer drags the content now.
  bool IsDragging() const { return _dragging; }

  unsigned PointerEventsTaken() const override;
  void OnPointerEvent(PointerEventType type, PointerEvent& event) override;

 protected:
  void OnLateFrame() override;

 private:
  Vec2 _velocity{0, 0};
  bool _dragging = false;
  Vec2 _lastPointer{0, 0};
  Vec2 _dragStartContent{0, 0};
  Vec2 _dragStartPointer{0, 0};
  Vec2 _prevPosition{0, 0};

  struct Bounds {
    Vec2 min{0, 0}, max{0, 0};
  };
  /// Content and viewport in the space of the content's parent (where anchored positions live).
  bool GetBounds(Bounds& content, Bounds& view) const;
  /// How far the content, moved by `delta`, is from lying within the viewport.
  Vec2 OutOfBounds(Vec2 delta) const;
  bool PointerInContentSpace(Vec2 screen, Vec2& out) const;
  void MoveContent(Vec2 offset);
};

}  // namespace engine
