#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

/// A sprite stretched over its rectangle (or fitted inside it with keepAspect). Without a
/// sprite it fills the rectangle with its colour.
class UIImage : public UIGraphic {
 public:
  static void Describe(TypeInfo& type);

  /// What it draws; without one it fills its rectangle with its colour.
  std::shared_ptr<Sprite> sprite;
  /// Fits the sprite inside its rectangle with the sprite's proportions, instead of
  /// stretching it.
  bool keepAspect = false;
  bool grayscale = false;  ///< drawn in shades of grey (locked looks)
  /// Drawn grown about its centre, keeping its shape, until it covers the whole view: a
  /// background made for the design size reaches every edge of a taller or wider screen.
  bool coverView = false;

  void Draw(Renderer& renderer, float canvasScale) override;
  void Prepare(Renderer& renderer, float canvasScale) override;
  void Report(ObjectReport& report) const override;

 private:
  /// Where its picture goes on screen, and the texture drawn there (null: a fill); false when
  /// it has no rectangle.
  bool Quad(Vec2 corners[4], Texture*& texture) const;
};

}  // namespace engine
