#pragma once
#include <cstdint>

namespace game {

/// Hold assist, for players who cannot keep a finger down: while the setting is on, a tap starts
/// a hold and the next tap anywhere ends it. A puzzle that asks for a hold keeps one of these
/// beside its own state; with the setting off it is never latched and the puzzle is as before.
class HoldAssist {
 public:
  /// The setting, read from the store.
  static bool Enabled();

  /// A hold began under the assist (call it only when Enabled()): it outlasts the press that
  /// began it.
  void Latch();
  /// The hold ended, by a tap or by the puzzle.
  void Unlatch() { latched = false; }
  bool Latched() const { return latched; }
  /// Latched, and a pointer (a touch or the mouse's button) went down in a frame after the hold
  /// began: the tap that ends it. Unlatches.
  bool EndedByTap();
  /// A pointer went down this frame.
  static bool AnyPress();

 private:
  bool latched = false;
  int64_t latchedFrame = -1;
};

}  // namespace game
