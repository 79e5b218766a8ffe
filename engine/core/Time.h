#pragma once
#include <cstdint>

namespace engine {

/// Frame time and game time. Advanced once per frame by the Application.
class Time {
 public:
  /// Seconds the last frame took, capped at MaxFrameTime.
  static float FrameTime();
  /// Seconds of game time since start (sum of capped frame times).
  static double GameTime();
  /// Frames begun since start; the first frame is 1.
  static int64_t FrameCount();
  /// The physics step.
  static constexpr float PhysicsStep = 0.02f;
  /// A long stall becomes one frame of this length, not one giant step.
  static constexpr float MaxFrameTime = 0.1f;

  /// Called by the frame; tests may call it to set up a state.
  static void BeginFrame(double rawSeconds);
  /// Back to the start: no frame, no game time (a new run).
  static void Reset();
  /// The cap for the next frame only (after a pause, so no puzzle jumps).
  static void CapNextFrame(float seconds);
};

}  // namespace engine
