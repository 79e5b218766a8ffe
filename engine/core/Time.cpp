/*
 * Turns raw frame durations into capped frame times and sums them into game time, all in
 * file-level state.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
float delta = 0;
double gameTime = 0;
int64_t frames = 0;
float nextCap = -1;
}  // namespace

float Time::FrameTime() { return delta; }
double Time::GameTime() { return gameTime; }
int64_t Time::FrameCount() { return frames; }

void Time::BeginFrame(double raw) {
  float cap = MaxFrameTime;
  if (nextCap >= 0) {
    // The one-frame cap can only tighten the limit: 0.5 still gives 0.1. It is then used up.
    cap = std::min(cap, nextCap);
    nextCap = -1;
  }
  delta = static_cast<float>(std::clamp(raw, 0.0, static_cast<double>(cap)));
  gameTime += delta;
  ++frames;
}

void Time::Reset() {
  delta = 0;
  gameTime = 0;
  frames = 0;
  nextCap = -1;
}

void Time::CapNextFrame(float seconds) { nextCap = seconds; }

}  // namespace engine
