#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

/// A seeded sequence of random numbers of its own, apart from the game's `Random`: a test's
/// random player, say, which must not move the game's draws. A seed gives the same numbers with
/// every compiler and standard library.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed) : _bits(seed) {}
  void Seed(uint64_t seed) { _bits.seed(seed); }
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Int(int minInclusive, int maxExclusive);
  /// Float in [min, max], both ends included.
  float Float(float min, float max);
  /// Float in [0, 1].
  float Unit();
  /// Uniform over the unit disc.
  Vec2 InUnitDisc();

 private:
  /// A whole number in [0, range), each equally likely.
  uint64_t Below(uint64_t range);

  // mt19937_64's bits are the same on every standard library; its distributions are not, so
  // the bits are mapped to numbers here.
  std::mt19937_64 _bits;
};

}  // namespace engine
