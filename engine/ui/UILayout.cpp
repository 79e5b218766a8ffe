/*
 * Positions the active child rectangles of a layout's rectangle, either in a line or in a centred
 * grid. Both Arrange methods collect the children, measure the space inside the padding, and hand
 * each child's top-left corner and size to PlaceFromTopLeft, which overwrites its anchors, size
 * and offset.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

void ActiveChildRects(const UIRect& rect, std::vector<UIRect*>& out) {
  SceneObject* owner = rect.Owner();
  for (int i = 0; i < owner->ChildCount(); ++i) {
    SceneObject* child = owner->Child(i);
    // Skipped children take up no slot, so the others close the gap.
    if (!child->IsShown() || child->IsDestroyRequested()) continue;
    if (UIRect* r = child->Get<UIRect>()) out.push_back(r);
  }
}

// Puts a child's rectangle with its top-left corner at (left, top) of the parent's rectangle,
// measured from the parent's top-left corner (y down).
void PlaceFromTopLeft(UIRect& child, float left, float top, Vec2 size) {
  // Both anchors sit on the parent's top-left corner, so the size is absolute and the offset runs
  // from there to the child's pivot, y up. Left 10, top 20, size 100 by 40 and a centred pivot
  // give (60, -40).
  child.anchorLow = child.anchorHigh = {0, 1};
  child.extraSize = size;
  child.SetOffset({left + child.pivot.x * size.x, -(top + (1 - child.pivot.y) * size.y)});
}

}  // namespace

void UILayout::Describe(TypeInfo& type) {
  type.Field("padding", &UILayout::padding).Field("spacing", &UILayout::spacing);
}

void UILayout::OnShown() { UISystem::Get().Invalidate(); }
void UILayout::OnHidden() { UISystem::Get().Invalidate(); }

void UIRowLayout::Describe(TypeInfo& type) {
  UILayout::Describe(type);
  type.Field("horizontal", &UIRowLayout::horizontal).Field("stretchChildren", &UIRowLayout::stretchChildren);
}

void UIRowLayout::Arrange(UIRect& rect) {
  std::vector<UIRect*> children;
  ActiveChildRects(rect, children);
  if (children.empty()) return;
  Rect r = rect.LocalRect();
  float innerW = r.width - padding.x - padding.y, innerH = r.height - padding.z - padding.w;
  float n = static_cast<float>(children.size());
  // Gaps come off before dividing: 320 units, spacing 10 and 3 children give 100 each. Wide
  // spacing can make this negative, hence the clamp to 0 below.
  float share = ((horizontal ? innerW : innerH) - spacing * (n - 1)) / n;
  float along = horizontal ? padding.x : padding.z;
  for (UIRect* child : children) {
    Vec2 size(child->Width(), child->Height());
    if (stretchChildren) size = horizontal ? Vec2(std::max(0.0f, share), innerH) : Vec2(innerW, std::max(0.0f, share));
    // Across the row a child is centred in the padded space.
    if (horizontal)
      PlaceFromTopLeft(*child, along, padding.z + (innerH - size.y) / 2, size);
    else
      PlaceFromTopLeft(*child, padding.x + (innerW - size.x) / 2, along, size);
    along += (horizontal ? size.x : size.y) + spacing;
  }
}

void UIGridLayout::Describe(TypeInfo& type) {
  UILayout::Describe(type);
  type.Field("cellSize", &UIGridLayout::cellSize)
      .Field("cellSpacing", &UIGridLayout::cellSpacing)
      .Field("columns", &UIGridLayout::columns);
}

void UIGridLayout::Arrange(UIRect& rect) {
  std::vector<UIRect*> children;
  ActiveChildRects(rect, children);
  if (children.empty()) return;
  int count = static_cast<int>(children.size());
  // At least 1 avoids dividing by zero; at most the child count keeps a single short row centred.
  int cols = std::max(1, std::min(columns, count));
  // Rounds up: 10 children in 4 columns need 3 rows.
  int rows = (count + cols - 1) / cols;
  Rect r = rect.LocalRect();
  float innerW = r.width - padding.x - padding.y, innerH = r.height - padding.z - padding.w;
  float gridW = cols * cellSize.x + (cols - 1) * cellSpacing.x;
  float gridH = rows * cellSize.y + (rows - 1) * cellSpacing.y;
  // A grid larger than the padded space gives negative slack and sticks out equally on both sides.
  float left = padding.x + (innerW - gridW) / 2, top = padding.z + (innerH - gridH) / 2;
  for (int i = 0; i < count; ++i) {
    int row = i / cols, col = i % cols;
    PlaceFromTopLeft(*children[i], left + col * (cellSize.x + cellSpacing.x), top + row * (cellSize.y + cellSpacing.y),
                     cellSize);
  }
}

}  // namespace engine
