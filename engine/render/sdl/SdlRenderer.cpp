#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/OutputFile.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureImpl.h"
#include "engine/render/sdl/SoftwareGeometry.h"

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Texture pixels per natural pixel that the quad shows, from its edges on screen.
float ScreenDensity(const Texture& texture, const Vec2 c[4], const Vec4& uv) {
  float du = std::fabs(uv.z - uv.x) * static_cast<float>(texture.Width());
  float dv = std::fabs(uv.w - uv.y) * static_cast<float>(texture.Height());
  float sx = du > 0 ? glm::length(c[1] - c[0]) / du : 0;
  float sy = dv > 0 ? glm::length(c[3] - c[0]) / dv : 0;
  return std::max(sx, sy);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : _renderer(renderer), _target(target) {
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  _software = SDL_GetRendererInfo(_renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  SetView(0, 0, w, h);
}

SdlRenderer::~SdlRenderer() {
  // SDL frees a renderer's textures with it; the Texture objects must forget theirs first.
  ReleaseTexturesOf(_renderer);
  SDL_DestroyRenderer(_renderer);
  if (_target) SDL_FreeSurface(_target);
}

void SdlRenderer::SetView(int x, int y, int width, int height) {
  _viewX = x;
  _viewY = y;
  _viewW = std::max(1, width);
  _viewH = std::max(1, height);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(_renderer, &outW, &outH);
  _outputW = outW;
  _outputH = outH;
  _fullOutput = x == 0 && y == 0 && _viewW == outW && _viewH == outH;
  SDL_Rect view{_viewX, _viewY, _viewW, _viewH};
  SDL_RenderSetViewport(_renderer, &view);
  DoClip(nullptr);
  _forceRedraw = true;
}

void SdlRenderer::KeepView() {
  SDL_Rect now;
  SDL_RenderGetViewport(_renderer, &now);
  if (now.x != _viewX || now.y != _viewY || now.w != _viewW || now.h != _viewH) SetView(_viewX, _viewY, _viewW, _viewH);
}

void SdlRenderer::DoClear(const Color& color) {
  DoClip(nullptr);
  SDL_Color c = ToSdl(color);
  // The screen is never see-through: the background is opaque whatever its alpha says.
  if (_fullOutput) {
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);
  } else {
    // RenderClear covers the whole output: black bars first, then the view.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  }
}

void SdlRenderer::DrawQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint) {
  DrawTextureQuad(texture, corners, uv, tint, false, 0);
}

void SdlRenderer::DrawTextureQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint,
                                  bool grayscale, float pixelScale) {
  if (!texture) {
    FillQuad(corners, tint);
    return;
  }
  if (tint.a <= 0) return;
  Command c{};
  c.kind = Command::Kind::Quad;
  c.texture = texture;
  c.keep = texture->weak_from_this().lock();
  std::copy(corners, corners + 4, c.corners);
  c.uv = uv;
  c.color = tint;
  c.grayscale = grayscale;
  c.pixelScale = pixelScale > 0 ? pixelScale : ScreenDensity(*texture, corners, uv);
  _frame.push_back(c);
  _unpresented = true;
}

void SdlRenderer::FillQuad(const Vec2 corners[4], const Color& color) {
  if (color.a <= 0) return;
  Command c{};
  c.kind = Command::Kind::Fill;
  std::copy(corners, corners + 4, c.corners);
  c.color = color;
  _frame.push_back(c);
  _unpresented = true;
}

void SdlRenderer::SetClip(const Rect* rect) {
  Command c{};
  c.kind = rect ? Command::Kind::Clip : Command::Kind::Unclip;
  if (rect) c.clip = *rect;
  _frame.push_back(c);
}

void SdlRenderer::Clear(const Color& color) {
  Command c{};
  c.kind = Command::Kind::Clear;
  c.color = color;
  _frame.push_back(c);
  _unpresented = true;
}

bool SdlRenderer::Command::operator==(const Command& o) const {
  if (kind != o.kind || texture != o.texture || uv != o.uv || !(color == o.color) || grayscale != o.grayscale ||
      pixelScale != o.pixelScale || !(clip == o.clip))
    return false;
  for (int i = 0; i < 4; ++i)
    if (corners[i] != o.corners[i]) return false;
  return true;
}

void SdlRenderer::Execute() {
  if (_executed) return;
  _executed = true;
  for (const Command& c : _frame) {
    switch (c.kind) {
      case Command::Kind::Clear:
        DoClear(c.color);
        break;
      case Command::Kind::Quad:
        DoQuad(c);
        break;
      case Command::Kind::Fill:
        DoFill(c.corners, c.color);
        break;
      case Command::Kind::Clip:
        DoClip(&c.clip);
        break;
      case Command::Kind::Unclip:
        DoClip(nullptr);
        break;
    }
  }
}

void SdlRenderer::DoQuad(const Command& cmd) {
  if (_clippedAway) return;
  Texture* texture = cmd.texture;
  const Vec2* corners = cmd.corners;
  const Vec4& uv = cmd.uv;
  const Color& tint = cmd.color;
  auto* native = static_cast<SDL_Texture*>(texture->Native(*this, cmd.pixelScale, cmd.grayscale));
  if (!native) return;
  SDL_Color c = ToSdl(tint);
  // Screen points have y up; SDL's have y down, and so has its texture v.
  const float h = static_cast<float>(_viewH);
  const SDL_FPoint tex[4] = {{uv.x, 1 - uv.y}, {uv.z, 1 - uv.y}, {uv.z, 1 - uv.w}, {uv.x, 1 - uv.w}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, h - corners[i].y}, c, tex[i]};
  int tw = 0, th = 0;
  if (_software) SDL_QueryTexture(native, nullptr, nullptr, &tw, &th);
  DoGeometry(native, v, tw, th);
}

void SdlRenderer::DoGeometry(SDL_Texture* texture, const SDL_Vertex v[4], int textureW, int textureH) {
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  if (!_software || SoftwareSafe(v, textureW, textureH, _viewX, _viewY, _outputW, _outputH)) {
    SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
    return;
  }
  _pieces.clear();
  _pieceIndices.clear();
  CutForSoftware(v, textureW, textureH, _viewX, _viewY, _viewW, _viewH, _outputW, _outputH, _pieces, _pieceIndices);
  if (!_pieceIndices.empty())
    SDL_RenderGeometry(_renderer, texture, _pieces.data(), static_cast<int>(_pieces.size()), _pieceIndices.data(),
                       static_cast<int>(_pieceIndices.size()));
}

void SdlRenderer::DoFill(const Vec2 corners[4], const Color& color) {
  if (_clippedAway) return;
  SDL_Color c = ToSdl(color);
  const float h = static_cast<float>(_viewH);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, h - corners[i].y}, c, {0, 0}};
  DoGeometry(nullptr, v, 0, 0);
}

void SdlRenderer::DoClip(const Rect* rect) {
  _clippedAway = false;
  if (!rect) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  // Whole pixels that the rectangle touches, in SDL's y-down view coordinates.
  int x0 = static_cast<int>(std::floor(rect->x));
  int x1 = static_cast<int>(std::ceil(rect->XMax()));
  int y0 = static_cast<int>(std::floor(static_cast<float>(_viewH) - rect->YMax()));
  int y1 = static_cast<int>(std::ceil(static_cast<float>(_viewH) - rect->y));
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, _viewW);
  y1 = std::min(y1, _viewH);
  if (x1 <= x0 || y1 <= y0 || !(rect->width > 0) || !(rect->height > 0)) {
    _clippedAway = true;
    return;
  }
  SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderer::Present() {
  if (_forceRedraw || _frame != _shown) {
    Execute();
    SDL_RenderPresent(_renderer);
    ++_presents;
    _shown.swap(_frame);
    _forceRedraw = false;
  }
  _frame.clear();
  _executed = false;
  _unpresented = false;
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
  Execute();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _viewW, _viewH, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = std::string("no memory for the screenshot: ") + SDL_GetError();
    return false;
  }
  // A null rectangle reads the viewport: the game view without the bars.
  bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the drawn pixels: ") + SDL_GetError();
  // Encoded in memory, then written with every write checked: IMG_SavePNG ignores the errors
  // of its file (a full disk gave a truncated picture and success). Deflate's worst case grows
  // the pixels by well under a tenth.
  std::string png;
  if (ok) {
    size_t raw = static_cast<size_t>(shot->pitch) * static_cast<size_t>(shot->h);
    png.resize(raw + raw / 8 + static_cast<size_t>(shot->h) + 65536);
    SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    ok = memory && IMG_SavePNG_RW(shot, memory, 0) == 0;
    if (!ok) error = "cannot encode the screenshot for " + path + ": " + SDL_GetError();
    Sint64 size = memory ? SDL_RWtell(memory) : -1;
    if (memory) SDL_RWclose(memory);
    if (ok && size <= 0) {
      ok = false;
      error = "cannot encode the screenshot for " + path;
    }
    if (ok) png.resize(static_cast<size_t>(size));
  }
  SDL_FreeSurface(shot);
  return ok && OutputFile::WriteWhole(path, png, error);
}

}  // namespace engine
