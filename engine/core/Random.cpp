/*
 * Forwards each static call to one stream shared by the whole process, created at first use with a
 * seed from std::random_device, which Seed can replace.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/RandomStream.h"

namespace engine {
namespace {
RandomStream& Stream() {
  static RandomStream stream{std::random_device{}()};
  return stream;
}
}  // namespace

void Random::Seed(uint64_t seed) { Stream().Seed(seed); }
int Random::Int(int lo, int hi) { return Stream().Int(lo, hi); }
float Random::Unit() { return Stream().Unit(); }
float Random::Float(float lo, float hi) { return Stream().Float(lo, hi); }
Vec2 Random::InUnitDisc() { return Stream().InUnitDisc(); }

}  // namespace engine
