#pragma once
#include "engine/core/Math.h"
#include "engine/render/EdgeInsets.h"

namespace engine {

/// Which way up the view is held; FollowDevice turns with the device within the turns allowed.
enum class ViewOrientation { Portrait, PortraitFlipped, LandscapeLeft, LandscapeRight, FollowDevice };

/// The game view: its size in pixels, its density, the orientation and the rotations allowed.
/// On the desktop the view stays portrait whatever is set; on Android these map to the
/// activity's orientation.
class Screen {
 public:
  /// The view's width in pixels (the screen less any letterbox bars).
  static int Width();
  /// The view's height in pixels.
  static int Height();
  /// Screen pixels per design pixel of a 540x960 view at density 1 (high-DPI displays > 1).
  static float PixelDensity();
  /// Set by the platform backend when the view changes; game code only reads it.
  static void SetSize(int width, int height, float dpiScale = 1);
  /// The part of each edge of the view that a notch, rounded corners or system bars cover, in
  /// view pixels; the platform sets it (see Backend::SetScreenInsets). UI marked to keep inside
  /// it does, and cameras and canvases that fit a design size fit it into what is left.
  static EdgeInsets SafeArea();
  /// Set by the frame from the platform's insets; game code only reads it.
  static void SetSafeArea(const EdgeInsets& insets);
  /// The view less its safe-area insets, in view pixels (origin bottom left).
  static Rect SafeRect();
  /// Grows a quad given in view pixels about the centre of its bounds, keeping its shape, just
  /// enough to cover the whole view; one that covers it already is left as it is.
  static void GrowToCover(Vec2 corners[4]);

  /// Which way the view is turned now.
  static ViewOrientation Orientation();
  /// The orientation the game wants (FollowDevice: as the device is held); the platform turns
  /// the view to it where it can.
  static void SetOrientation(ViewOrientation orientation);
  /// Whether the view may turn to `orientation` while it follows the device (all may at start).
  static bool TurnAllowed(ViewOrientation orientation);
  /// Allows or forbids turning to `orientation` while the view follows the device.
  static void AllowTurn(ViewOrientation orientation, bool allowed);
};

}  // namespace engine
