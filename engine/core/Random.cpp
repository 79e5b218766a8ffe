#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(Generator());
}

float Random::Unit() {
  // 2^24 + 1 equally likely steps so that 1.0 itself can come out.
  constexpr uint32_t steps = 1u << 24;
  uint32_t k = std::uniform_int_distribution<uint32_t>(0, steps)(Generator());
  return static_cast<float>(k) / static_cast<float>(steps);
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
