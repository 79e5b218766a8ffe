#pragma once
// Private to the render module: what a Texture keeps besides its size, and the backend that
// turns it into something drawable. No library headers here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// One decoded backend texture and the scale it was made at.
struct NativeTexture {
  void* handle = nullptr;  ///< the backend's texture (SDL_Texture*)
  void* owner = nullptr;   ///< the backend renderer it belongs to (SDL_Renderer*)
  float scale = 0;         ///< texture pixels per natural pixel
};

struct Texture::Impl {
  enum class Source { Svg, Png, Pixels };
  /// Where its pixels come from.
  Source source = Source::Pixels;
  std::string file;                 ///< the real file to decode (Svg, Png)
  std::vector<unsigned char> rgba;  ///< Pixels: RGBA8, top row first
  NativeTexture colour, grey;
  bool decodeFailed = false;  ///< logged once; later draws skip it quietly
  float rasterScale = 1;      ///< Svg: density factor the art asks for (soft backgrounds 0.5)
  uint64_t generation = 0;    ///< backend pictures made so far (Texture::Generation)
};

}  // namespace engine

namespace engine {
/// Frees the backend textures made for one backend renderer (it is going away).
void ReleaseTexturesOf(void* nativeRenderer);
}  // namespace engine
