#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {

// SDL's software renderer on a plain surface needs no video subsystem, so headless runs on a
// machine without a display can still take screenshots.
std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Off-screen renderer: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Off-screen renderer: no surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("Off-screen renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(renderer, surface);
}

}  // namespace engine
