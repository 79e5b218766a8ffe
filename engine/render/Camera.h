#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeInfo;

/// An orthographic camera looking along +z. The main camera draws the world.
class Camera : public Component {
 public:
  static void Describe(TypeInfo& type);
  /// The first live camera marked main; nullptr when none.
  static Camera* Main();

  float halfHeight = 5;  ///< half the view height in world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  bool isMain = true;
  int depth = 0;

  /// Screen point (pixels) with z = distance from the camera, to a world point.
  Vec3 ScreenToWorld(const Vec3& screen) const;
  /// Viewport point (0..1) with z = distance, to a world point.
  Vec3 ViewToWorld(const Vec3& viewport) const;
  /// World point to screen point (pixels), z = distance in front of the camera.
  Vec3 WorldToScreen(const Vec3& world) const;
  /// World units per screen pixel.
  float UnitsPerPixel() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
