#pragma once

namespace engine {

/// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP, SIGQUIT) become the game's
/// quit, so that each of them ends the run through the final flush of the preference store, with
/// a window or headless. A second such signal during the quit ends the process at once.
class QuitSignals {
 public:
  /// Takes the four signals (after the window backend, which claims SIGINT and SIGTERM for its
  /// own quit event) and forgets one received before.
  static void Install();
  /// Gives the four signals back to the handlers they had before Install().
  static void Restore();
  /// The signal received since the last call, or 0.
  static int Take();
};

}  // namespace engine
