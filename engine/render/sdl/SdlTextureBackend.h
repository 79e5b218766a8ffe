#pragma once
// Private to the render module: decoding textures for an SDL_Renderer. SDL stays in the .cpp.
#include "engine/render/TextureImpl.h"

namespace engine {

/// Turns a texture's source (SVG, PNG, pixels) into SDL textures, kept in its Impl.
class SdlTextureBackend {
 public:
  /// The SDL_Texture for drawing `texture` with `sdlRenderer` at `pixelScale` texture pixels per
  /// natural pixel; decodes (SVG: rasterises again) only when nothing good enough is kept.
  /// nullptr when the source cannot be decoded (logged once per texture).
  static void* Native(const Texture& texture, Texture::Impl& impl, void* sdlRenderer, float pixelScale, bool grayscale);
  /// Frees the SDL textures made for `sdlRenderer`; every one when it is nullptr.
  static void Release(Texture::Impl& impl, void* sdlRenderer);
  /// The rasterising scale chosen for a wanted one: steps of 1, 1.5, 2, 3, 4, 6, 8... so that a
  /// slowly growing sprite is not rasterised every frame; at most `maxScale`.
  static float ScaleStep(float wanted, float maxScale);
};

}  // namespace engine
