#pragma once

namespace engine {

/// Force feedback where the platform has no vibrator of its own: a game controller's rumble.
class Haptics {
 public:
  Haptics() = delete;
  /// Rumbles the first connected game controller for `milliseconds` and returns at once. Does
  /// nothing when no controller is connected, it has no motors, or controllers cannot be used
  /// (headless machines included). Main thread only.
  static void Rumble(int milliseconds);
};

}  // namespace engine
