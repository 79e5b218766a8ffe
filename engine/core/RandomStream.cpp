#include "engine/core/RandomStream.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint64_t RandomStream::Below(uint64_t range) {
  // Draws that would favour the low numbers (the first 2^64 mod range of them) are drawn again.
  const uint64_t skipped = (0 - range) % range;
  uint64_t bits = _bits();
  while (bits < skipped) bits = _bits();
  return bits % range;
}

int RandomStream::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Below(range)));
}

float RandomStream::Unit() {
  // 2^24 + 1 equally likely steps so that 1.0 itself can come out.
  constexpr uint64_t steps = uint64_t{1} << 24;
  return static_cast<float>(Below(steps + 1)) / static_cast<float>(steps);
}

float RandomStream::Float(float lo, float hi) {
  // lo + (hi - lo) * 1 can round past hi (-1..0.7 gives 0.70000005); keep the ends exact.
  float v = lo + (hi - lo) * Unit();
  return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

Vec2 RandomStream::InUnitDisc() {
  float r = std::sqrt(Unit());
  float a = Unit() * 6.28318530718f;
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine
