#pragma once

namespace game {

/// Short vibrations for taps and events, obeying the player's vibration setting. Static only;
/// nothing is kept between calls.
class VibrationManager {
 public:
  VibrationManager() = delete;

  static constexpr int LightVibrationMilliseconds = 30;

  static bool IsShakeEnabled();
  /// Vibrates 30 ms when vibration is on, without waiting for it to end: on Android through the
  /// vibrator service, on the desktop (no Java environment) through a connected game controller.
  /// Never throws; a failure on the Java side becomes the warning "Vibration failed: <message>".
  /// A device without a vibrator service gives no vibration and no message. Main thread only.
  static void LightVibrate();
};

}  // namespace game
