#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// The one random generator. The game never seeds it; --seed and tests do. A seed gives the same
/// numbers with every compiler and standard library.
class Random {
 public:
  static void Seed(uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Int(int minInclusive, int maxExclusive);
  /// Float in [min, max], both ends included.
  static float Float(float min, float max);
  /// Float in [0, 1].
  static float Unit();
  /// Uniform over the unit disc.
  static Vec2 InUnitDisc();
};

}  // namespace engine
