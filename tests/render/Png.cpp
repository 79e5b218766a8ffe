/*
 * Reads an image file into tightly packed RGBA bytes and looks up single pixels with y counted
 * from the bottom.
 */
#include "render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

namespace rendertest {

bool Png::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  _width = s->w;
  _height = s->h;
  _rgba.resize(static_cast<size_t>(_width) * _height * 4);
  // Copied row by row because a surface's pitch can be larger than width * 4.
  for (int y = 0; y < _height; ++y)
    for (int i = 0; i < _width * 4; ++i)
      _rgba[static_cast<size_t>(y) * _width * 4 + i] = static_cast<const unsigned char*>(s->pixels)[y * s->pitch + i];
  SDL_FreeSurface(s);
  return true;
}

std::array<int, 4> Png::At(int x, int y) const {
  // No channel of a real pixel is -1, so a point outside never matches an expected colour.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {-1, -1, -1, -1};
  // Rows are stored top first, so y 0 reads the last row.
  const unsigned char* p = &_rgba[(static_cast<size_t>(_height - 1 - y) * _width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace rendertest
