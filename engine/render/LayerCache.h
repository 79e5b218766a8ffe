#pragma once

namespace engine {

/// How a renderer reuses what it drew in earlier frames. Every mode shows the same picture (to a
/// level of rounding); they differ in how many pixels are filled again each frame.
enum class LayerCache {
  /// Every frame that is drawn is drawn whole.
  Off,
  /// The still commands under the first one that changed (the background, the still UI) are
  /// kept in a texture and drawn as one opaque quad; the rest is drawn on top each frame.
  Layers,
  /// Only the rectangles that changed are drawn again, over the back buffer kept from the last
  /// present. Taken only where the platform promises to keep it; Layers elsewhere.
  Kept,
  /// Kept where the platform keeps the back buffer, Layers elsewhere (the default).
  Auto,
};

}  // namespace engine
