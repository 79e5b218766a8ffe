#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"

namespace {

// Seeds whose first draw is the lowest and the highest of the 2^24 + 1 steps of the unit range.
constexpr uint64_t SeedDrawingZero = 61891585;
constexpr uint64_t SeedDrawingOne = 40838795;

/// The unit range's step k, exactly.
float Step(uint32_t k) { return static_cast<float>(k) / static_cast<float>(1u << 24); }

// mt19937_64's bits are the standard's, and the mapping to numbers is the engine's own, so a seed
// gives these numbers with every compiler and library. (Worked out apart from the engine, by an
// independent mt19937_64 that gives the standard's 10000th number for the default seed.)
TEST(Random, ASeedGivesTheSameNumbersOnEveryLibrary) {
  engine::Random::Seed(2024);
  EXPECT_EQ(engine::Random::Int(0, 1000), 974);
  EXPECT_EQ(engine::Random::Int(0, 1000), 969);
  EXPECT_EQ(engine::Random::Int(-50, 50), 31);
  EXPECT_EQ(engine::Random::Int(3, 7), 5);
  // The widest range there is: no overflow in its width.
  EXPECT_EQ(engine::Random::Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -317345446);
  EXPECT_EQ(engine::Random::Int(0, 2), 1);
  EXPECT_EQ(engine::Random::Unit(), Step(14633359));
  EXPECT_EQ(engine::Random::Unit(), Step(12246913));
  EXPECT_EQ(engine::Random::Float(0.0f, 1.0f), Step(1276351));
}

// A stream of its own (a test's random player) draws what the game's generator would for its
// seed, and leaves the game's draws where they were.
TEST(Random, AStreamOfItsOwnDrawsTheSameAndLeavesTheGamesAlone) {
  engine::Random::Seed(2024);
  engine::RandomStream stream(2024);
  EXPECT_EQ(stream.Int(0, 1000), 974);
  EXPECT_EQ(stream.Int(0, 1000), 969);
  for (int i = 0; i < 100; ++i) stream.Unit();
  EXPECT_EQ(engine::Random::Int(0, 1000), 974);
  EXPECT_EQ(engine::Random::Int(0, 1000), 969);
  stream.Seed(7);
  engine::Random::Seed(7);
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(stream.Float(-5.0f, 5.0f), engine::Random::Float(-5.0f, 5.0f)) << "draw " << i;
    ASSERT_EQ(stream.InUnitDisc(), engine::Random::InUnitDisc()) << "draw " << i;
  }
}

TEST(Random, IntegerRangeExcludesTheTop) {
  engine::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 10000; ++i) seen.insert(engine::Random::Int(3, 7));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  std::set<int> negative;
  for (int i = 0; i < 1000; ++i) negative.insert(engine::Random::Int(-2, 0));
  EXPECT_EQ(negative, (std::set<int>{-2, -1}));
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
  struct Case {
    int min, max;
  };
  for (Case c : {Case{5, 5}, Case{5, 2}, Case{-1, -1}, Case{0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    EXPECT_EQ(engine::Random::Int(c.min, c.max), c.min);
  }
}

TEST(Random, FloatRangeStaysInsideAndReachesBothEnds) {
  // Over a range three floats wide both ends come out often.
  const float lo = 1.0f;
  const float hi = std::nextafter(std::nextafter(1.0f, 2.0f), 2.0f);
  engine::Random::Seed(11);
  std::set<float> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(engine::Random::Float(lo, hi));
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(*seen.begin(), lo);
  EXPECT_EQ(*seen.rbegin(), hi);

  // A wide range: everything inside, the ends approached.
  engine::Random::Seed(12);
  float least = 1e9f, most = -1e9f;
  for (int i = 0; i < 200000; ++i) {
    float v = engine::Random::Float(-1.0f, 0.7f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 0.7f);
    least = std::min(least, v);
    most = std::max(most, v);
  }
  EXPECT_LT(least, -0.999f);
  EXPECT_GT(most, 0.699f);
}

TEST(Random, TheExtremeDrawsLandExactlyOnTheEnds) {
  struct Case {
    uint64_t seed;
    float unit;
  };
  for (Case c : {Case{SeedDrawingZero, 0.0f}, Case{SeedDrawingOne, 1.0f}}) {
    engine::Random::Seed(c.seed);
    ASSERT_EQ(engine::Random::Unit(), c.unit) << "seed " << c.seed;
  }
  // Rounding of lo + (hi - lo) * 1 would give 0.70000005 here.
  const float ends[][2] = {{-1.0f, 0.7f}, {-3.0f, 0.9f}, {-100.0f, 0.01f}, {0.0f, 1.0f}};
  for (const auto& e : ends) {
    SCOPED_TRACE(testing::Message() << e[0] << ".." << e[1]);
    engine::Random::Seed(SeedDrawingZero);
    EXPECT_EQ(engine::Random::Float(e[0], e[1]), e[0]);
    engine::Random::Seed(SeedDrawingOne);
    EXPECT_EQ(engine::Random::Float(e[0], e[1]), e[1]);
  }
}

TEST(Random, InUnitDiscCoversTheDisc) {
  engine::Random::Seed(3);
  int quadrants[4] = {0, 0, 0, 0};
  int outerRing = 0;
  for (int i = 0; i < 20000; ++i) {
    engine::Vec2 p = engine::Random::InUnitDisc();
    float length = std::sqrt(p.x * p.x + p.y * p.y);
    ASSERT_LE(length, 1.0f + 1e-6f);
    ++quadrants[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
    if (length > std::sqrt(0.5f)) ++outerRing;
  }
  for (int q : quadrants) EXPECT_GT(q, 4000);
  // Uniform over the area: half the points lie beyond radius sqrt(1/2).
  EXPECT_NEAR(outerRing / 20000.0, 0.5, 0.03);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(engine::Random::Int(0, 1000)));
      out.push_back(engine::Random::Float(-5.0f, 5.0f));
      out.push_back(engine::Random::InUnitDisc().x);
    }
    return out;
  };
  engine::Random::Seed(99);
  std::vector<float> first = draw();
  engine::Random::Seed(99);
  EXPECT_EQ(draw(), first);
  engine::Random::Seed(100);
  EXPECT_NE(draw(), first);
}

}  // namespace
