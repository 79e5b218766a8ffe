#pragma once
// The engine's vector and rotation types. Game code includes this header, never glm itself.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Colour with components in 0..1.
struct Color {
  /// Red, green, blue and opacity, 0..1.
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  /// Opaque white: a picture as drawn, untinted.
  static Color White() { return {1, 1, 1, 1}; }
  /// Fully see-through black.
  static Color Clear() { return {0, 0, 0, 0}; }
};

/// Rotation of `degrees` about +z (counter-clockwise on screen).
Quat RotationZ(float degrees);
/// The z angle of a rotation in [0, 360).
float AngleZ(const Quat& q);
/// An angle folded into [0, 360).
float WrapAngle360(float degrees);
/// Euler angles (degrees, applied z then x then y as a 2D engine expects) to a rotation.
Quat FromEuler(const Vec3& degrees);
/// The Euler angles of a rotation, in degrees (the inverse of FromEuler).
Vec3 ToEuler(const Quat& q);

/// A 2D axis-aligned rectangle: lowest corner and size.
struct Rect {
  /// Lowest corner (x, y) and size; y grows upwards on screen.
  float x = 0, y = 0, width = 0, height = 0;
  /// The right edge.
  float XMax() const { return x + width; }
  /// The top edge.
  float YMax() const { return y + height; }
  /// The point is inside or on the edge.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
