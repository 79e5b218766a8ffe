#pragma once

namespace engine {

class AudioBackend;
class SoundSource;

/// The sound output, one per game. Until Open() succeeds (and always headless) sounds go to the
/// null backend: nothing is heard, but every source keeps the state a device would give it.
/// Main thread only.
class AudioDevice {
 public:
  AudioDevice() = delete;

  /// Opens the output through the SDL mixer (44.1 kHz, else 22.05 kHz; 24 voices). Loops that
  /// are playing move onto it. False, with one warning, when there is no device; sound then
  /// stays silent and nothing else changes.
  static bool Open();
  /// Closes the output. Loops keep playing on the null backend; one-shots end.
  static void Close();
  /// A real device is open.
  static bool IsOpen();

  /// Holds every sound while the game is in the background.
  static void Pause();
  /// Lets the sounds held by Pause go on.
  static void Resume();
  /// Sounds are held (the game is in the background).
  static bool IsPaused();

  /// Platforms that forbid sound before the player's first touch or click (browsers) keep the
  /// device locked until then; others unlock it at once. While locked nothing is started (one-
  /// shots are dropped); loops keep their state and start on unlocking.
  static void SetUnlocked(bool unlocked);
  /// Sounds may start: the platform allows it, or the first gesture came.
  static bool IsUnlocked();

  /// Where sounds go now (the null backend when no device is open).
  static AudioBackend& Backend();
  /// Bumped by every open and close; decoded samples belong to one opening.
  static unsigned Generation();

 private:
  friend class SoundSource;
  // Live sources, so that a change of backend or the unlock can restart their loops.
  static void Register(SoundSource* source);
  static void Unregister(SoundSource* source);
};

}  // namespace engine
