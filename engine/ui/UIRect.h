#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class TypeInfo;

/// The rectangle of a UI element inside its parent's: anchors (0..1 of the parent), pivot
/// (0..1 of itself), size delta and anchored position in the canvas's units. The layout pass
/// places the object's transform from these; moving the transform moves the anchored position.
class UIRect : public Component {
 public:
  static void Describe(TypeInfo& type);

  /// Its lower-left corner's anchor, in 0..1 of the parent's rectangle.
  Vec2 anchorLow{0.5f, 0.5f};
  /// Its upper-right corner's anchor, in 0..1 of the parent's rectangle.
  Vec2 anchorHigh{0.5f, 0.5f};
  /// The point it is placed, scaled and turned about, in 0..1 of itself.
  Vec2 pivot{0.5f, 0.5f};
  /// Its size beyond the anchors' span, in canvas units (its size when the anchors meet).
  Vec2 extraSize{100, 100};
  /// Laid out in the part of the parent's rectangle that is inside the screen's safe area
  /// (clear of notches and system bars): for UI anchored to an edge, and content centred on
  /// what can be seen. Backgrounds leave it off and reach every edge.
  bool insideSafeArea = false;

  /// The pivot's offset from its anchors, in canvas units.
  Vec2 Offset() const;
  /// Moves it by its offset; the transform follows at once.
  void SetOffset(Vec2 p);
  /// The rectangle in the object's own space (x, y of the lowest corner).
  Rect LocalRect() const;
  /// Its width in its own space.
  float Width() const { return LocalRect().width; }
  /// Its height in its own space.
  float Height() const { return LocalRect().height; }
  /// World corners: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vec3 out[4]) const;
  /// The on-screen bounding rectangle through `eventCamera` (nullptr: screen-overlay).
  Rect ScreenRect(const Camera* eventCamera) const;
  /// The screen point lies on it, through `eventCamera` (nullptr: screen-overlay).
  bool ContainsScreenPoint(Vec2 screen, const Camera* eventCamera) const;
  /// Projects a screen point onto this rectangle's plane; false when the ray misses it.
  bool ProjectScreenPoint(Vec2 screen, const Camera* eventCamera, Vec3& world) const;
  /// The camera through which this element's canvas maps screen points; nullptr for overlay.
  const Camera* PointerCamera() const;

  /// Lays out this rectangle's subtree now (anchors and layout groups), so that sizes and
  /// positions are valid within the same frame.
  static void LayoutNow(UIRect* rect);

  void Report(ObjectReport& report) const override;

  /// Used by the layout pass: places the transform inside a parent rectangle (the safe part of
  /// it with insideSafeArea).
  void ApplyLayout(const Rect& parentRect);
  const Rect& ParentRect() const { return _parentRect; }

 protected:
  void OnCreate() override;
  void OnShown() override;
  void OnHidden() override;
  void OnTeardown() override;

 private:
  /// Where a zero anchored position puts the pivot inside `parent`, by the current anchors and
  /// pivot, or by those of the last placement.
  Vec2 AnchorReference(const Rect& parent) const;
  Vec2 PlacedReference(const Rect& parent) const;
  void RememberAnchors();

  Vec2 _offset{0, 0};
  Rect _parentRect{-50, -50, 100, 100};
  bool _placed = false;
  // Anchors and pivot at the last placement: changing them keeps the anchored position, and the
  // element moves at the next layout.
  Vec2 _placedAnchorLow{0.5f, 0.5f}, _placedAnchorHigh{0.5f, 0.5f}, _placedPivot{0.5f, 0.5f};
  // The parent at the last placement, to tell a move to another parent (keep the pose) from a
  // resize of the same parent (keep the anchored position). Compared, never dereferenced.
  const SceneObject* _layoutParent = nullptr;
  friend class UIRectFields;
  friend class UISystem;
};

}  // namespace engine
