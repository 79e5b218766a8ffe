/*
 * Turns a texture's source into an SDL_Texture and keeps one colour and one grey version in the
 * texture's Impl. Native picks the slot, works out the scale and returns the kept texture when it
 * is sharp enough; otherwise Decode makes an RGBA surface, MakeGrey drains it if asked, and the
 * upload replaces the slot. A slot belongs to the renderer that made it, so Release has to run
 * before that renderer is destroyed, which frees its textures.
 */
#include "engine/render/sdl/SdlTextureBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Past this a texture costs more memory than any phone screen can show.
constexpr int MaxTextureSide = 4096;
// Scale kept for PNG and pixel sources: infinity meets any wanted scale, so a larger pixelScale
// never decodes them again.
constexpr float Unscaled = std::numeric_limits<float>::infinity();

void Destroy(NativeTexture& slot) {
  if (slot.handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(slot.handle));
  slot = {};
}

int MaxSide(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  int side = MaxTextureSide;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  return side;
}

// Takes ownership of s: it is returned as it is, or freed even when the conversion fails, so the
// caller must go on with the result alone.
SDL_Surface* ToRgba(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return converted;
}

// Luminance with Rec. 601 weights; alpha untouched.
void MakeGrey(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x, p += 4) {
      // The weights add up to 256 and the 128 rounds, so white stays 255: (255 * 256 + 128) >> 8.
      auto grey = static_cast<Uint8>((p[0] * 77 + p[1] * 150 + p[2] * 29 + 128) >> 8);
      p[0] = p[1] = p[2] = grey;
    }
  }
  SDL_UnlockSurface(s);
}

SDL_Surface* Decode(const Texture& texture, Texture::Impl& impl, float scale, std::string& error) {
  SDL_Surface* s = nullptr;
  switch (impl.source) {
    case Texture::Impl::Source::Svg: {
      SDL_RWops* rw = SDL_RWFromFile(impl.file.c_str(), "rb");
      if (!rw) break;
      int w = std::max(1, static_cast<int>(std::ceil(texture.Width() * scale)));
      int h = std::max(1, static_cast<int>(std::ceil(texture.Height() * scale)));
      s = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
      break;
    }
    case Texture::Impl::Source::Png:
      s = IMG_Load(impl.file.c_str());
      break;
    case Texture::Impl::Source::Pixels: {
      SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(impl.rgba.data(), texture.Width(), texture.Height(), 32,
                                                             texture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
      if (!view) break;
      // The view only borrows impl.rgba; the copy owns its pixels, so MakeGrey cannot alter the
      // source.
      s = SDL_DuplicateSurface(view);
      SDL_FreeSurface(view);
      break;
    }
  }
  if (!s) {
    error = SDL_GetError();
    return nullptr;
  }
  s = ToRgba(s);
  if (!s) error = SDL_GetError();
  return s;
}

}  // namespace

float SdlTextureBackend::ScaleStep(float wanted, float maxScale) {
  float step = 1;
  // A wanted 2.5 goes 1, 2, then 3, as 2 * 1.5 covers it; 5 goes 1, 2, 4, 6. NaN and infinity stay
  // at 1.
  if (wanted > 1 && std::isfinite(wanted)) {
    while (step < wanted) {
      if (step * 1.5f >= wanted) {
        step *= 1.5f;
        break;
      }
      step *= 2;
    }
  }
  return std::min(step, maxScale);
}

void* SdlTextureBackend::Native(const Texture& texture, Texture::Impl& impl, void* sdlRenderer, float pixelScale,
                                bool grayscale) {
  auto* renderer = static_cast<SDL_Renderer*>(sdlRenderer);
  NativeTexture& slot = grayscale ? impl.grey : impl.colour;
  if (slot.handle && slot.owner != renderer) Destroy(slot);

  float scale = Unscaled;
  int side = std::max(texture.Width(), texture.Height());
  if (impl.source == Texture::Impl::Source::Svg) {
    float limit = static_cast<float>(MaxSide(renderer)) / static_cast<float>(std::max(1, side));
    // The limit is divided by rasterScale because the step is multiplied by it: with side 1000,
    // maximum 4096 and rasterScale 2, the step stops at 2.048 and the scale at 4.096.
    scale = impl.rasterScale * ScaleStep(pixelScale, limit / impl.rasterScale);
  }
  if (slot.handle && slot.scale >= scale) return slot.handle;
  // Both slots share this flag. When a sharper rasterising failed, the older texture is still
  // there to draw with.
  if (impl.decodeFailed) return slot.handle;

  std::string error;
  SDL_Surface* surface = Decode(texture, impl, scale == Unscaled ? 1 : scale, error);
  SDL_Texture* made = nullptr;
  if (surface) {
    if (grayscale) MakeGrey(surface);
    made = SDL_CreateTextureFromSurface(renderer, surface);
    if (!made) error = SDL_GetError();
    SDL_FreeSurface(surface);
  }
  if (!made) {
    // Once: a broken picture would otherwise log every frame.
    impl.decodeFailed = true;
    Log::Error("Cannot decode picture " +
               (texture.Path().empty() ? std::string("(made from pixels)") : texture.Path()) + ": " + error);
    return slot.handle;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  Destroy(slot);
  slot.handle = made;
  slot.owner = renderer;
  slot.scale = scale;
  ++impl.generation;
  return made;
}

void SdlTextureBackend::Release(Texture::Impl& impl, void* sdlRenderer) {
  for (NativeTexture* slot : {&impl.colour, &impl.grey})
    if (slot->handle && (!sdlRenderer || slot->owner == sdlRenderer)) Destroy(*slot);
}

}  // namespace engine
