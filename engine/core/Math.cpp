#include "engine/core/Math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat RotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

float WrapAngle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a = 0;  // fmod of a tiny negative can round up to 360
  return a;
}

float AngleZ(const Quat& q) {
  // Angle of the rotated +x axis in the xy plane; exact for pure z rotations.
  Vec3 x = q * Vec3(1, 0, 0);
  return WrapAngle360(glm::degrees(std::atan2(x.y, x.x)));
}

Quat FromEuler(const Vec3& d) {
  return glm::angleAxis(glm::radians(d.y), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(d.x), Vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(d.z), Vec3(0, 0, 1));
}

Vec3 ToEuler(const Quat& q) {
  Vec3 e = glm::degrees(glm::eulerAngles(q));
  return {WrapAngle360(e.x), WrapAngle360(e.y), AngleZ(q)};
}

}  // namespace engine
