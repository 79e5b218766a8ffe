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

  Ref<UIRect> content;
  Ref<UIRect> viewport;
  bool horizontal = true;
  bool vertical = false;
  bool glide = true;
  float keptPerSecond = 0.135f;  ///< velocity kept after one second
  float springTime = 0.1f;       ///< seconds to spring back

  /// 0 = the content's left end in view, 1 = its right end.
  float ScrollFraction() const;
  void SetScrollFraction(float value);
  Vec2 Velocity() const { return _velocity; }
  void SetVelocity(Vec2 v) { _velocity = v; }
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
