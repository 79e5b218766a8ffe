#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

/// A picture from an SVG or PNG asset, or made from pixels. Its natural size is known at load
/// (read from the file header); the pixels are decoded, and SVG rasterised for the screen's
/// density, only when it is first drawn. Textures are shared: one per asset path while in use.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// nullptr with a reason when the file is missing or not a picture.
  static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
  /// A visible magenta-and-white checker, drawn in place of a missing picture.
  static std::shared_ptr<Texture> Placeholder();
  /// RGBA8 pixels, top row first (tests, generated sheets).
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<unsigned char> rgba);
  /// Frees every decoded texture (the renderer is going away).
  static void ReleaseAllNative();

  /// Frees its backend pictures; a texture lives while a sprite or quad holds it.
  ~Texture();
  /// The asset path it was loaded from (empty for one made from pixels).
  const std::string& Path() const { return _path; }
  /// The natural width in pixels, from the file; not the rasterised size.
  int Width() const { return _width; }
  /// The natural height in pixels.
  int Height() const { return _height; }
  /// It stands in for a picture that could not be loaded.
  bool IsPlaceholder() const { return _placeholder; }

  /// The backend texture for drawing at `pixelScale` screen pixels per texture pixel (SVG is
  /// rasterised again when the wanted scale grows past what was made); nullptr when it cannot.
  void* Native(Renderer& renderer, float pixelScale, bool grayscale);
  /// Counts the backend pictures made of it: a picture drawn at one generation may look
  /// different from the same quad drawn at the next (SVG rasterised again, finer).
  uint64_t Generation() const;

  struct Impl;

 private:
  Texture() = default;
  std::string _path;
  int _width = 0, _height = 0;
  bool _placeholder = false;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
