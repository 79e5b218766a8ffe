#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The game view: its size in pixels, its density, the orientation and the rotations allowed.
/// On the desktop the view stays portrait whatever is set; on Android these map to the
/// activity's orientation.
class Screen {
 public:
  static int Width();
  static int Height();
  /// Screen pixels per design pixel of a 540x960 view at density 1 (high-DPI displays > 1).
  static float DpiScale();
  static void SetSize(int width, int height, float dpiScale = 1);

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static bool AutorotateToPortrait();
  static bool AutorotateToPortraitUpsideDown();
  static bool AutorotateToLandscapeLeft();
  static bool AutorotateToLandscapeRight();
  static void SetAutorotateToPortrait(bool allowed);
  static void SetAutorotateToPortraitUpsideDown(bool allowed);
  static void SetAutorotateToLandscapeLeft(bool allowed);
  static void SetAutorotateToLandscapeRight(bool allowed);
};

}  // namespace engine
