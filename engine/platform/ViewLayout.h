#pragma once
#include "engine/core/Math.h"
#include "engine/render/EdgeInsets.h"

namespace engine {

/// Where the game view sits on a screen. The view is portrait: on a portrait screen from 3:4
/// (tablets) to 9:21 (tall phones) it is the whole screen; a portrait screen outside that range
/// shows the nearest of those shapes, and a landscape one (a desktop window) the 9:16 view,
/// each as large as fits, centred, with black bars beside it.
struct ViewLayout {
  static constexpr float WidestPortrait = 3.0f / 4.0f;  ///< width over height
  static constexpr float NarrowestPortrait = 9.0f / 21.0f;
  static constexpr float OnLandscape = 9.0f / 16.0f;

  int outputW = 1, outputH = 1;                    ///< the screen (drawable) in pixels
  int windowW = 1, windowH = 1;                    ///< the same in window points (high-DPI: fewer)
  int viewX = 0, viewY = 0, viewW = 1, viewH = 1;  ///< the view in the output, pixels, from the top left
  EdgeInsets safe;                                 ///< of the view, in view pixels

  /// Output pixels per window point (2 on a high-DPI display).
  float Density() const;
  /// An output pixel (origin top left, y down) to a view point (origin bottom left, y up).
  Vec2 OutputToView(float x, float y) const;
  /// A window point (origin top left, y down) to a view point.
  Vec2 WindowToView(float x, float y) const;
  bool operator==(const ViewLayout&) const = default;
};

/// The layout for a screen of `outputW` x `outputH` pixels shown in a window of `windowW` x
/// `windowH` points, `insets` (in output pixels) kept clear at its edges. Sizes below 1 count
/// as 1. The insets of the view are what is left of the screen's once the bars are taken off.
ViewLayout FitView(int outputW, int outputH, int windowW, int windowH, const EdgeInsets& insets = {});

}  // namespace engine
