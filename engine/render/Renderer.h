#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LayerCache.h"

namespace engine {

class Texture;

/// Draws textured and coloured quads in screen points (origin bottom left, y up).
/// Backends: an SDL_Renderer on a window, or a software surface off screen.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// The size of the game view in pixels.
  virtual int Width() const = 0;
  /// The height of the game view in pixels.
  virtual int Height() const = 0;
  /// Where the game view sits in the output, in output pixels from its top left; the rest of
  /// the output stays black (letterboxing). Drawing is in view pixels either way.
  virtual void SetView(int x, int y, int width, int height) {}
  /// Starts the frame with the view filled by `color` (opaque whatever its alpha); the
  /// bars beside the view stay black.
  virtual void Clear(const Color& color) = 0;
  /// A quad with corners in screen points (bottom-left, bottom-right, top-right, top-left) and
  /// the texture's normalised uv rectangle (u0, v0 bottom left; u1, v1 top right; v up).
  /// How many texture pixels the quad wants is worked out from its size on screen, so SVG is
  /// rasterised crisply. A null texture fills the quad with `tint`.
  virtual void DrawQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint) = 0;
  /// DrawQuad with more say: `grayscale` draws the texture's grey copy; `pixelScale` > 0 is how
  /// many texture pixels one pixel of the picture's natural size gets (0: from the quad's size).
  virtual void DrawTextureQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint,
                               bool grayscale, float pixelScale = 0) {
    DrawQuad(texture, corners, uv, tint);
  }
  virtual void FillQuad(const Vec2 corners[4], const Color& color) = 0;
  /// Makes now, without drawing anything, the picture that drawing this quad would need (an
  /// SVG rasterised at the quad's density), so that a picture about to show costs its frame
  /// nothing. Renderers that make pictures as they draw do nothing here.
  virtual void PrepareQuad(Texture* /*texture*/, const Vec2 /*corners*/[4], const Vec4& /*uv*/, bool /*grayscale*/) {}
  /// Clips later drawing to a screen rectangle; an empty optional ends clipping.
  virtual void SetClip(const Rect* rect) = 0;
  virtual void Present() = 0;
  /// Frames actually shown (an idle frame equal to the one on screen is not).
  virtual int64_t PresentCount() const { return 0; }
  /// Writes what was drawn last to a PNG file; false, with the path and the reason, when the
  /// file cannot be written in full.
  virtual bool SavePng(const std::string& path, std::string& error) = 0;
  /// The view as drawn in this frame: RGBA8, top row first, Width() * Height() * 4 bytes.
  virtual bool ReadPixels(std::vector<unsigned char>& /*rgba*/, std::string& error) {
    error = "this renderer cannot read its pixels";
    return false;
  }
  /// The whole output as drawn in this frame, the bars beside the view included: RGBA8, top row
  /// first, `width` * `height` * 4 bytes, where those are the output's size.
  virtual bool ReadOutputPixels(std::vector<unsigned char>& /*rgba*/, int& /*width*/, int& /*height*/,
                                std::string& error) {
    error = "this renderer cannot read its pixels";
    return false;
  }

  /// Chooses how drawn frames are reused; the next frame is drawn whole.
  virtual void SetLayerCache(LayerCache /*mode*/) {}
  /// The mode in force: Auto resolved, and Kept only where the back buffer is kept.
  virtual LayerCache ActiveLayerCache() const { return LayerCache::Off; }
  /// What the last frame that was carried out cost.
  struct FrameCost {
    int commands = 0;  ///< quads, fills and clears carried out (a cached layer counts as one)
    float area = 0;    ///< the share of the view they were drawn in, each pixel counted once
  };
  virtual FrameCost LastFrameCost() const { return {}; }
  /// The backend-native renderer handle (SDL_Renderer*) for texture creation.
  virtual void* Native() = 0;
};

/// A software renderer that draws into memory (headless screenshots).
std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height);

}  // namespace engine
