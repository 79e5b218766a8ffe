#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class TypeInfo;
class UIRect;

/// Something a canvas draws in its rectangle: the base of images and texts. With `hitTest` on
/// it takes part in the UI hit test.
class UIGraphic : public Component {
 public:
  static void Describe(TypeInfo& type);

  /// Multiplies what it draws (white: as drawn; alpha fades it).
  Color color = Color::White();
  /// Takes pointers: the UI hit test finds it.
  bool hitTest = true;

  /// The rectangle of its object, or null when it has none (then it draws nothing).
  UIRect* Rect() const;
  /// Draws itself; `canvasScale` is screen pixels per canvas unit.
  virtual void Draw(Renderer& renderer, float canvasScale) {}
  /// Makes ready what Draw will need (its picture, its text) while it is not seen yet.
  virtual void Prepare(Renderer& renderer, float canvasScale) {}
  /// The colour multiplied in while a button shows it pressed or disabled.
  void SetTint(const Color& tint) { _tint = tint; }
  /// The colour drawn now: its colour, tint and, while drawing, the fading of its motions.
  Color DrawColor() const;
  const Color& Tint() const { return _tint; }

 protected:
  void OnShown() override;
  void OnHidden() override;
  /// Screen points of a rectangle in this object's space, in the renderer's corner order
  /// (bottom-left, bottom-right, top-right, top-left); while drawing, moved by its motions.
  void ToScreen(const engine::Rect& local, Vec2 out[4]) const;

 private:
  Color _tint = Color::White();
};

}  // namespace engine
