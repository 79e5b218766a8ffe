#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// The one random generator. The game never seeds it; --seed and tests do.
class Random {
 public:
  static void Seed(uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float Value();
  /// Uniform over the unit disc.
  static Vec2 InsideUnitCircle();
};

}  // namespace engine
