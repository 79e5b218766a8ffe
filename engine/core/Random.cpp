#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {
// mt19937_64's bits are the same on every standard library; its distributions are not, so the
// bits are mapped to numbers here, and a seed gives the same game with every compiler.
std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}

/// A whole number in [0, range), each equally likely: draws that would favour the low numbers
/// (the first 2^64 mod range of them) are drawn again.
uint64_t Below(uint64_t range) {
  const uint64_t skipped = (0 - range) % range;
  uint64_t bits = Generator()();
  while (bits < skipped) bits = Generator()();
  return bits % range;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Below(range)));
}

float Random::Unit() {
  // 2^24 + 1 equally likely steps so that 1.0 itself can come out.
  constexpr uint64_t steps = uint64_t{1} << 24;
  return static_cast<float>(Below(steps + 1)) / static_cast<float>(steps);
}

float Random::Float(float lo, float hi) {
  // lo + (hi - lo) * 1 can round past hi (-1..0.7 gives 0.70000005); keep the ends exact.
  float v = lo + (hi - lo) * Unit();
  return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

Vec2 Random::InUnitDisc() {
  float r = std::sqrt(Unit());
  float a = Unit() * 6.28318530718f;
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine
