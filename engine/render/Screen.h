#pragma once

namespace engine {

/// Which way up the view is held; FollowDevice turns with the device within the turns allowed.
enum class ViewOrientation { Portrait, PortraitFlipped, LandscapeLeft, LandscapeRight, FollowDevice };

/// The game view: its size in pixels, its density, the orientation and the rotations allowed.
/// On the desktop the view stays portrait whatever is set; on Android these map to the
/// activity's orientation.
class Screen {
 public:
  static int Width();
  static int Height();
  /// Screen pixels per design pixel of a 540x960 view at density 1 (high-DPI displays > 1).
  static float PixelDensity();
  static void SetSize(int width, int height, float dpiScale = 1);

  static ViewOrientation Orientation();
  static void SetOrientation(ViewOrientation orientation);
  /// Whether the view may turn to `orientation` while it follows the device (all may at start).
  static bool TurnAllowed(ViewOrientation orientation);
  static void AllowTurn(ViewOrientation orientation, bool allowed);
};

}  // namespace engine
