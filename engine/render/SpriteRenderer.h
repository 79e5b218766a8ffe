#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class TypeInfo;

/// Draws a sprite in the world through the main camera, by sorting order (ties in hierarchy order).
class SpriteRenderer : public Component {
 public:
  static void Describe(TypeInfo& type);

  /// What it draws; nothing when null.
  std::shared_ptr<Sprite> sprite;
  /// Multiplies the sprite's colours (white: as drawn; alpha fades it).
  Color color = Color::White();
  /// Higher draws later, over lower; ties in hierarchy order.
  int drawOrder = 0;
  /// Drawn mirrored left to right.
  bool flipX = false;
  /// Drawn grown about its centre, keeping its shape, until it covers the main camera's whole
  /// view: a world background made for the design size reaches every edge.
  bool coverView = false;

  /// The sprite's world corners (bottom-left, bottom-right, top-right, top-left), as drawn.
  bool WorldCorners(Vec3 out[4]) const;
  void Report(ObjectReport& report) const override;
};

}  // namespace engine
