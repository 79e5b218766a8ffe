/*
 * Keeps a UI element's transform in step with its anchors and works out where the element lies in
 * local, world and screen space. Until the first placement its position is the stored offset;
 * afterwards it is read back from the transform, so moving the transform changes the offset.
 * ApplyLayout and SetOffset record the anchors and pivot they placed by, and Offset needs that
 * record to take the same reference point away again. Screen queries go through the world matrix
 * and the camera they are given.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Reaches the stored anchored position, which only matters until the rectangle is first placed.
class UIRectFields {
 public:
  static void Describe(TypeInfo& type) {
    type.Field("anchorLow", &UIRect::anchorLow)
        .Field("anchorHigh", &UIRect::anchorHigh)
        .Field("pivot", &UIRect::pivot)
        .Field("extraSize", &UIRect::extraSize)
        .Field("insideSafeArea", &UIRect::insideSafeArea)
        .Field("offset", &UIRect::_offset);
  }
};

void UIRect::Describe(TypeInfo& type) { UIRectFields::Describe(type); }

// The pivot picks a point between the two anchors: with anchors 0 and 1, pivot 0.5 and a parent
// from -50 to 50, the reference is 0.
Vec2 UIRect::AnchorReference(const Rect& parent) const {
  Vec2 a = anchorLow + (anchorHigh - anchorLow) * pivot;
  return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

Vec2 UIRect::PlacedReference(const Rect& parent) const {
  Vec2 a = _placedAnchorLow + (_placedAnchorHigh - _placedAnchorLow) * _placedPivot;
  return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

void UIRect::RememberAnchors() {
  _placedAnchorLow = anchorLow;
  _placedAnchorHigh = anchorHigh;
  _placedPivot = pivot;
}

Vec2 UIRect::Offset() const {
  // The transform holds no laid-out position yet, so the stored value is the answer.
  if (!_placed) return _offset;
  Vec3 p = GetTransform().LocalPosition();
  return Vec2(p.x, p.y) - PlacedReference(_parentRect);
}

void UIRect::SetOffset(Vec2 p) {
  _offset = p;
  if (!_placed || !Owner()) return;
  // Must come before the move: Offset subtracts the remembered reference, so it returns `p` even
  // if the anchors changed since the last layout.
  RememberAnchors();
  Transform& t = GetTransform();
  Vec2 at = AnchorReference(_parentRect) + p;
  Vec3 local = t.LocalPosition();
  if (local.x != at.x || local.y != at.y) t.SetLocalPosition({at.x, at.y, local.z});
}

// The pivot is the origin. A parent 200 wide, anchors 0.25 and 0.75 and an extra size of 20 give a
// width of 120; pivot 0.5 then puts the left edge at -60.
Rect UIRect::LocalRect() const {
  float w = _parentRect.width * (anchorHigh.x - anchorLow.x) + extraSize.x;
  float h = _parentRect.height * (anchorHigh.y - anchorLow.y) + extraSize.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void UIRect::WorldCorners(Vec3 out[4]) const {
  Rect r = LocalRect();
  const Mat4& m = GetTransform().LocalToWorld();
  out[0] = Vec3(m * Vec4(r.x, r.y, 0, 1));
  out[1] = Vec3(m * Vec4(r.x, r.YMax(), 0, 1));
  out[2] = Vec3(m * Vec4(r.XMax(), r.YMax(), 0, 1));
  out[3] = Vec3(m * Vec4(r.XMax(), r.y, 0, 1));
}

Rect UIRect::ScreenRect(const Camera* eventCamera) const {
  Vec3 corners[4];
  WorldCorners(corners);
  // Starts inverted, so the first corner sets both bounds. All four corners are needed because a
  // turned rectangle's extremes can be at any of them.
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (const Vec3& c : corners) {
    Vec2 s = UISystem::WorldToScreen(eventCamera, c);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UIRect::ProjectScreenPoint(Vec2 screen, const Camera* eventCamera, Vec3& world) const {
  Vec3 origin, direction;
  UISystem::ScreenRay(eventCamera, screen, origin, direction);
  const Mat4& m = GetTransform().LocalToWorld();
  // The matrix's fourth column is the pivot's world position and its third the local z axis, which
  // is the plane's normal.
  Vec3 planePoint(m[3]);
  Vec3 normal(m[2]);
  float along = glm::dot(normal, direction);
  if (std::fabs(along) < 1e-12f) return false;  // seen edge-on
  float t = glm::dot(normal, planePoint - origin) / along;
  world = origin + direction * t;
  return true;
}

bool UIRect::ContainsScreenPoint(Vec2 screen, const Camera* eventCamera) const {
  Vec3 world;
  if (!ProjectScreenPoint(screen, eventCamera, world)) return false;
  Vec3 local = GetTransform().ToLocal(world);
  return LocalRect().Contains({local.x, local.y});
}

const Camera* UIRect::PointerCamera() const {
  auto* canvas = Owner() ? Owner()->GetUpward<UICanvas>() : nullptr;
  return canvas ? canvas->PointerCamera() : nullptr;
}

void UIRect::LayoutNow(UIRect* rect) {
  if (rect) UISystem::Get().LayoutSubtree(*rect);
}

void UIRect::Report(ObjectReport& report) const { report.rect = ScreenRect(PointerCamera()); }

void UIRect::ApplyLayout(const Rect& givenRect) {
  SceneObject* owner = Owner();
  if (!owner) return;
  // The safe part takes the parent's place from here on, so a change of it is handled like a
  // resize of the parent.
  const Rect parentRect = insideSafeArea ? UISystem::SafePart(owner->Parent(), givenRect) : givenRect;
  Transform& t = GetTransform();
  Vec3 local = t.LocalPosition();
  if (!_placed) {
    Vec2 at = AnchorReference(parentRect) + _offset;
    RememberAnchors();
    _placed = true;
    _parentRect = parentRect;
    _layoutParent = owner->Parent();
    if (local.x != at.x || local.y != at.y) t.SetLocalPosition({at.x, at.y, local.z});
    return;
  }
  if (owner->Parent() != _layoutParent) {
    // Moved under another parent: SetParent already chose the pose; take it as it is.
    _layoutParent = owner->Parent();
    _parentRect = parentRect;
    RememberAnchors();
    return;
  }
  // Nothing the placement depends on has changed. A transform moved by other code stays where it
  // is, and that is its new offset.
  if (parentRect == _parentRect && anchorLow == _placedAnchorLow && anchorHigh == _placedAnchorHigh &&
      pivot == _placedPivot)
    return;
  // Read before the records below are overwritten. With both anchors at 1, a parent from -50 to 50
  // and local x 40, the offset is -10; if the parent grows to -100..100, x becomes 90.
  Vec2 anchored = Vec2(local.x, local.y) - PlacedReference(_parentRect);
  RememberAnchors();
  _parentRect = parentRect;
  Vec2 at = AnchorReference(parentRect) + anchored;
  if (local.x != at.x || local.y != at.y) t.SetLocalPosition({at.x, at.y, local.z});
}

void UIRect::OnCreate() {
  SceneObject* owner = Owner();
  // A copy arrives placed with its original's parent rectangle: it keeps that anchored position.
  _layoutParent = owner->Parent();
  UISystem::Get().Invalidate();
  if (UICanvas* canvas = owner->Get<UICanvas>(); canvas && canvas->IsRootCanvas()) {
    UISystem::PlaceCanvas(*canvas);
    return;
  }
  Rect parent;
  // Without a parent layout rectangle it stays unplaced, and the stored offset waits for a later
  // layout.
  if (UISystem::ParentLayoutRect(owner->Parent(), parent)) ApplyLayout(parent);
}

// The element lists hold rectangles; any change of one's life makes them stale.
void UIRect::OnShown() { UISystem::Get().Invalidate(); }
void UIRect::OnHidden() { UISystem::Get().Invalidate(); }
void UIRect::OnTeardown() { UISystem::Get().Invalidate(); }

}  // namespace engine
