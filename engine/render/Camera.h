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

  float halfHeight = 5;  ///< half the view height in world units (without a playfield)
  /// The world a level is played in, in world units around the camera (0: none). When set, the
  /// camera shows the whole of it on every screen, as large as fits inside the view's safe
  /// area (its width on tall screens, its height on wide ones) and centred there; halfHeight
  /// is then not used.
  Vec2 playfield{0, 0};
  /// What the view is cleared to before the world is drawn.
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  /// A candidate for Main(): the camera that draws the world and maps pointers.
  bool isMain = true;
  /// Kept for scene files; drawing uses the main camera only.
  int depth = 0;

  /// Screen point (pixels) with z = distance from the camera, to a world point.
  Vec3 ScreenToWorld(const Vec3& screen) const;
  /// Viewport point (0..1) with z = distance, to a world point.
  Vec3 ViewToWorld(const Vec3& viewport) const;
  /// World point to screen point (pixels), z = distance in front of the camera.
  Vec3 WorldToScreen(const Vec3& world) const;
  /// World units per screen pixel.
  float UnitsPerPixel() const;
  /// The screen point the camera looks through: the middle of the view, or of its safe area
  /// when the camera has a playfield.
  Vec2 ViewCentre() const;

 protected:
  void OnShown() override;
  void OnHidden() override;
};

}  // namespace engine
