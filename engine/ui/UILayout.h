#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeInfo;
class UIRect;

/// Places the active children of its rectangle; applied by the layout pass.
class UILayout : public Component {
 public:
  static void Describe(TypeInfo& type);
  Vec4 padding{0, 0, 0, 0};  ///< left, right, top, bottom
  /// Canvas units between two children.
  float spacing = 0;
  /// Sets the children's anchors, sizes and positions inside `rect`.
  virtual void Arrange(UIRect& rect) = 0;

 protected:
  void OnShown() override;
  void OnHidden() override;
};

/// Children side by side (horizontal) or stacked from the top (vertical). With `stretchChildren`
/// each child is made as large as the free space divided among them.
class UIRowLayout : public UILayout {
 public:
  static void Describe(TypeInfo& type);
  /// Side by side from the left; false stacks them from the top.
  bool horizontal = true;
  bool stretchChildren = true;
  void Arrange(UIRect& rect) override;
};

/// Children in cells of one size, row by row from the top left, `columns` to a row, the whole
/// grid centred in the rectangle.
class UIGridLayout : public UILayout {
 public:
  static void Describe(TypeInfo& type);
  /// The size of every cell, in canvas units.
  Vec2 cellSize{100, 100};
  /// Canvas units between cells, across and down.
  Vec2 cellSpacing{0, 0};
  /// Cells in a row.
  int columns = 4;
  void Arrange(UIRect& rect) override;
};

}  // namespace engine
