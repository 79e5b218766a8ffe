#pragma once
// Private to the platform module's SDL backend.

namespace engine {

/// Xlib's own handlers end the process on any X error nobody catches, with no word of the
/// game's and no save. While these are installed a refused request is logged and counted and
/// the game goes on; a lost connection to the X server saves the preference store first (Xlib
/// still ends the process after it).
class XServerFaults {
 public:
  /// Under SDL's x11 video driver, once it is started; elsewhere it does nothing.
  static void Install();
  /// Puts back the handlers there were before Install().
  static void Remove();
  /// The requests refused since the last call.
  static int TakeRefusals();
};

}  // namespace engine
