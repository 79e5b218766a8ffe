/*
 * Checks how the process-wide clock turns raw frame durations into game time: long ones are
 * capped, negative ones count as zero, and a tighter cap can be set for a single frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace {

// Time is a process-wide clock; each test starts it afresh.
class Time : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::Reset(); }
  void TearDown() override { engine::Time::Reset(); }
};

TEST_F(Time, ALongStallBecomesOneCappedFrame) {
  struct Case {
    double raw;
    float expected;
  };
  // Both 0.25 and 30 seconds end at MaxFrameTime, while 0.1 passes unchanged. The negative step
  // adds no time but still counts as a frame.
  const Case cases[] = {
      {1.0 / 60.0, 1.0f / 60.0f},         {0.1, 0.1f},  {0.25, engine::Time::MaxFrameTime},
      {30.0, engine::Time::MaxFrameTime}, {-1.0, 0.0f},
  };
  double total = 0;
  int64_t frames = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    engine::Time::BeginFrame(c.raw);
    ++frames;
    total += c.expected;
    EXPECT_FLOAT_EQ(engine::Time::FrameTime(), c.expected);
    EXPECT_NEAR(engine::Time::GameTime(), total, 1e-6);
    EXPECT_EQ(engine::Time::FrameCount(), frames);
  }
}

TEST_F(Time, CapNextFrameHoldsForOneFrameOnly) {
  engine::Time::CapNextFrame(1.0f / 30.0f);
  engine::Time::BeginFrame(5.0);
  EXPECT_FLOAT_EQ(engine::Time::FrameTime(), 1.0f / 30.0f);
  // The same 5 second stall now gets the usual cap, since the first frame used up the special one.
  engine::Time::BeginFrame(5.0);
  EXPECT_FLOAT_EQ(engine::Time::FrameTime(), engine::Time::MaxFrameTime);
  // A cap above the usual one does not lift it.
  engine::Time::CapNextFrame(1.0f);
  engine::Time::BeginFrame(5.0);
  EXPECT_FLOAT_EQ(engine::Time::FrameTime(), engine::Time::MaxFrameTime);
}

}  // namespace
