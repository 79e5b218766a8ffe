#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureImpl.h"
#include "engine/render/sdl/BackBuffer.h"
#include "engine/render/sdl/SoftwareGeometry.h"

namespace engine {
namespace {

// Where an SDL stream for a screenshot writes: through to a checked file, from start to end, so
// that a picture is encoded without its PNG held in memory. The file keeps the first failure.
struct PngSink {
  OutputFile* file;
  Sint64 written = 0;
};

SDL_RWops* StreamInto(PngSink& sink) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &sink;
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
    if (offset == 0 && whence == RW_SEEK_CUR) return static_cast<PngSink*>(s->hidden.unknown.data1)->written;
    return SDL_SetError("a screenshot is written from start to end");
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    auto* to = static_cast<PngSink*>(s->hidden.unknown.data1);
    if (!to->file->Write(std::string_view(static_cast<const char*>(data), size * count))) return 0;
    to->written += static_cast<Sint64>(size * count);
    return count;
  };
  stream->close = [](SDL_RWops*) -> int { return 0; };
  return stream;
}

// Past this share of the view, drawing the frame whole costs less than its changed rectangles
// one by one (each of them walks the commands again).
constexpr double WholeFrameShare = 0.6;
// Changed rectangles beyond this many are joined to their nearest.
constexpr size_t MaxChanges = 8;
// Layers: a command still for this many frames goes into the layer.
constexpr uint32_t LayerAfterFrames = 2;
// Kept: what lies still under the changed rectangles goes into a layer once it has been still
// this long (half a second at 60 Hz), so that a layer is made seldom, and only where it spares
// at least this many commands inside them: one copy from the layer then stands for all of them.
constexpr uint32_t KeptLayerAfterFrames = 30;
constexpr size_t KeptLayerSpares = 2;
// Kept: making a layer costs about a frame drawn whole; where things keep moving across what was
// still (floating balloons), one is made at most this often.
constexpr uint32_t KeptLayerEveryFrames = 120;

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

// Whole pixels at or below / at or above a coordinate; far-off and broken numbers are held to
// a range that still converts.
constexpr float Far = 1e7f;
int Floor(float v) { return v == v ? static_cast<int>(std::floor(std::clamp(v, -Far, Far))) : 0; }
int Ceil(float v) { return v == v ? static_cast<int>(std::ceil(std::clamp(v, -Far, Far))) : 0; }

LayerCache FromEnvironment() {
  const char* value = SDL_getenv("RIDDLEBOX_LAYER_CACHE");
  if (!value || !*value) return LayerCache::Auto;
  const std::string v = value;
  if (v == "off") return LayerCache::Off;
  if (v == "layers") return LayerCache::Layers;
  if (v == "kept") return LayerCache::Kept;
  if (v == "auto") return LayerCache::Auto;
  Log::Warning("SdlRenderer: RIDDLEBOX_LAYER_CACHE=" + v + " is none of off, layers, kept, auto; using auto");
  return LayerCache::Auto;
}

}  // namespace

SdlRenderer::Box SdlRenderer::Box::Meet(const Box& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

SdlRenderer::Box SdlRenderer::Box::Join(const Box& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : _renderer(renderer), _target(target) {
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  _software = SDL_GetRendererInfo(_renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  SetView(0, 0, w, h);
  _asked = FromEnvironment();
  ResolveCache();
}

SdlRenderer::~SdlRenderer() {
  if (_layer) SDL_DestroyTexture(_layer);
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
  SDL_RenderSetClipRect(_renderer, nullptr);
  _appliedClip = View();
  _clipApplied = true;
  _recordClip = View();
  // What is on screen and in the layer was drawn for another view.
  _shownValid = false;
  _layerIndex.clear();
  _layerCommands.clear();
  _stillFor.clear();
  _forceRedraw = true;
}

void SdlRenderer::KeepView() {
  SDL_Rect now;
  SDL_RenderGetViewport(_renderer, &now);
  if (now.x != _viewX || now.y != _viewY || now.w != _viewW || now.h != _viewH) SetView(_viewX, _viewY, _viewW, _viewH);
}

void SdlRenderer::ForceRedraw() {
  _forceRedraw = true;
  _resolve = true;
}

void SdlRenderer::DropLayers() {
  if (_layer) SDL_DestroyTexture(_layer);
  _layer = nullptr;
  _layerIndex.clear();
  _layerCommands.clear();
  _stillFor.clear();
  _forceRedraw = true;
}

void SdlRenderer::StopKeeping() {
  if (_keepingRefused) return;
  _keepingRefused = true;
  if (_mode == LayerCache::Kept)
    Log::Warning(
        "SdlRenderer: the window refused a copy from its kept back buffer; it draws with cached layers from now on");
  ForceRedraw();
}

void SdlRenderer::SetLayerCache(LayerCache mode) {
  _asked = mode;
  _resolve = true;
  _forceRedraw = true;
  ResolveCache();
}

LayerCache SdlRenderer::ActiveLayerCache() const { return _mode; }

void SdlRenderer::ResolveCache() {
  if (!_resolve) return;
  _resolve = false;
  LayerCache mode = _asked;
  _backBuffer.Ask(_renderer);
  if (mode == LayerCache::Auto || mode == LayerCache::Kept)
    mode = _backBuffer.Kept() && !_keepingRefused ? LayerCache::Kept : LayerCache::Layers;
  if (mode == LayerCache::Layers && !SDL_RenderTargetSupported(_renderer)) mode = LayerCache::Off;
  if (mode != _mode) {
    _mode = mode;
    _shownValid = false;
    _forceRedraw = true;
  }
  // Kept draws its changed rectangles over a layer too.
  if (_mode == LayerCache::Off) DropLayers();
}

SdlRenderer::Box SdlRenderer::ClipBox(const Rect& rect) const {
  if (!(rect.width > 0) || !(rect.height > 0)) return {};
  // Whole pixels that the rectangle touches.
  const float h = static_cast<float>(_viewH);
  Box box{Floor(rect.x), Floor(h - rect.YMax()), Ceil(rect.XMax()), Ceil(h - rect.y)};
  box = box.Meet(View());
  return box.Empty() ? Box{} : box;
}

SdlRenderer::Box SdlRenderer::BoundsOf(const Vec2 corners[4]) const {
  const float h = static_cast<float>(_viewH);
  float x0 = corners[0].x, x1 = x0, y0 = h - corners[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x);
    x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, h - corners[i].y);
    y1 = std::max(y1, h - corners[i].y);
  }
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return View();
  // A pixel of margin: edges are filtered and rounded, never drawn beyond their pixel.
  Box box{Floor(x0) - 1, Floor(y0) - 1, Ceil(x1) + 1, Ceil(y1) + 1};
  return box.Meet(View());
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
  Command c;
  c.kind = Command::Kind::Quad;
  c.texture = texture;
  c.keep = texture->weak_from_this().lock();
  c.generation = texture->Generation();
  std::copy(corners, corners + 4, c.corners);
  c.uv = uv;
  c.color = tint;
  c.grayscale = grayscale;
  c.pixelScale = pixelScale > 0 ? pixelScale : ScreenDensity(*texture, corners, uv);
  c.clip = _recordClip;
  c.bounds = BoundsOf(corners).Meet(c.clip);
  _frame.push_back(std::move(c));
  _unpresented = true;
}

void SdlRenderer::PrepareQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, bool grayscale) {
  if (texture && !BoundsOf(corners).Empty()) texture->Native(*this, ScreenDensity(*texture, corners, uv), grayscale);
}

void SdlRenderer::FillQuad(const Vec2 corners[4], const Color& color) {
  if (color.a <= 0) return;
  Command c;
  c.kind = Command::Kind::Fill;
  std::copy(corners, corners + 4, c.corners);
  c.color = color;
  c.clip = _recordClip;
  c.bounds = BoundsOf(corners).Meet(c.clip);
  _frame.push_back(std::move(c));
  _unpresented = true;
}

void SdlRenderer::SetClip(const Rect* rect) { _recordClip = rect ? ClipBox(*rect) : View(); }

void SdlRenderer::Clear(const Color& color) {
  Command c;
  c.kind = Command::Kind::Clear;
  c.color = color;
  c.clip = View();
  c.bounds = View();
  _frame.push_back(std::move(c));
  _recordClip = View();  // a clear ends clipping
  _unpresented = true;
}

bool SdlRenderer::Command::operator==(const Command& o) const {
  if (kind != o.kind || texture != o.texture || generation != o.generation || uv != o.uv || !(color == o.color) ||
      grayscale != o.grayscale || pixelScale != o.pixelScale || !(clip == o.clip))
    return false;
  for (int i = 0; i < 4; ++i)
    if (corners[i] != o.corners[i]) return false;
  return true;
}

std::vector<SdlRenderer::Box> SdlRenderer::Changes() const {
  std::vector<Box> boxes;
  auto add = [&](const Box& b) {
    if (b.Empty()) return;
    // Overlapping rectangles become one, so that no pixel is drawn twice.
    Box joined = b;
    for (size_t i = 0; i < boxes.size();) {
      if (!boxes[i].Meet(joined).Empty()) {
        joined = joined.Join(boxes[i]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    boxes.push_back(joined);
  };
  const size_t n = _frame.size(), m = _shown.size();
  size_t first = 0;
  while (first < n && first < m && _frame[first] == _shown[first]) ++first;
  size_t last = 0;  // equal commands at the end of both
  while (last < n - first && last < m - first && _frame[n - 1 - last] == _shown[m - 1 - last]) ++last;
  if (n == m) {
    // The same number of commands: those that differ, where they were and where they are.
    for (size_t i = first; i < n - last; ++i)
      if (!(_frame[i] == _shown[i])) {
        add(_frame[i].bounds);
        add(_shown[i].bounds);
      }
  } else {
    // Something came or went: every command between the equal ends.
    for (size_t i = first; i < n - last; ++i) add(_frame[i].bounds);
    for (size_t i = first; i < m - last; ++i) add(_shown[i].bounds);
  }
  while (boxes.size() > MaxChanges) {
    // Join the pair whose joined rectangle grows the least.
    size_t a = 0, b = 1;
    int64_t best = -1;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        int64_t growth = boxes[i].Join(boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
        if (best < 0 || growth < best) a = i, b = j, best = growth;
      }
    Box joined = boxes[a].Join(boxes[b]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(a));
    add(joined);
  }
  return boxes;
}

bool SdlRenderer::DrawLayer() {
  ApplyClip(View());
  if (!_fullOutput) {
    // The bars: the back buffer keeps nothing here.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
  }
  SDL_Rect all{0, 0, _viewW, _viewH};
  if (SDL_RenderCopy(_renderer, _layer, nullptr, &all) != 0) return false;
  ++_cost.commands;
  return true;
}

bool SdlRenderer::CopyLayer(const Box& box) {
  ApplyClip(box);
  SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
  if (SDL_RenderCopy(_renderer, _layer, &r, &r) != 0) return false;
  ++_cost.commands;
  return true;
}

bool SdlRenderer::UpdateLayer(uint32_t after, const std::vector<Box>* under) {
  const size_t n = _frame.size();
  // How many frames in a row each command has been the same, by its place in the frame.
  std::vector<uint32_t> still(n, 0);
  if (_shownValid)
    for (size_t i = 0; i < n && i < _shown.size(); ++i)
      if (_frame[i] == _shown[i]) still[i] = (i < _stillFor.size() ? _stillFor[i] : 0) + 1;
  _stillFor.swap(still);

  // Drawn under everything else, a command of the layer must not overlap anything that comes
  // before it and is drawn over the layer: painting order matters only where pictures meet.
  auto overlaps = [](const Box& b, const std::vector<Box>& over) {
    for (const Box& o : over)
      if (!o.Meet(b).Empty()) return true;
    return false;
  };
  // The kept layer serves when it shows this frame's commands and nothing drawn over it reaches
  // under one of them.
  bool valid = _layer && _layerFrameSize == n && !_layerIndex.empty();
  std::vector<Box> over;
  if (valid) {
    size_t k = 0;
    for (size_t i = 0; i < n && valid; ++i) {
      if (k < _layerIndex.size() && _layerIndex[k] == i) {
        valid = _frame[i] == _layerCommands[k] && !overlaps(_frame[i].bounds, over);
        ++k;
      } else if (!_frame[i].bounds.Empty()) {
        over.push_back(_frame[i].bounds);
      }
    }
  }
  // What a layer made now would hold: the commands still for three frames that it may hold.
  std::vector<char> pick(n, 0);
  size_t picked = 0;
  over.clear();
  for (size_t i = 0; i < n; ++i) {
    if (_stillFor[i] >= after && !overlaps(_frame[i].bounds, over)) {
      pick[i] = 1;
      ++picked;
    } else if (!_frame[i].bounds.Empty()) {
      over.push_back(_frame[i].bounds);
    }
  }
  auto useKept = [&] {
    _inLayer.assign(n, 0);
    for (size_t i : _layerIndex) _inLayer[i] = 1;
    return true;
  };
  if (valid && picked <= _layerIndex.size()) return useKept();
  // Under the changed rectangles a layer pays only where it spares drawing there.
  size_t spared = 0;
  if (under)
    for (size_t i = 0; i < n; ++i)
      if (pick[i] && overlaps(_frame[i].bounds, *under)) ++spared;
  const bool worth = !under || (spared >= KeptLayerSpares && _framesSinceLayer >= KeptLayerEveryFrames);
  // A layer starts with the clear that makes it opaque, and holds something more.
  if (worth && picked >= 2 && pick[0] && _frame[0].kind == Command::Kind::Clear && MakeLayer(pick)) {
    _inLayer.swap(pick);
    return true;
  }
  if (valid) return useKept();
  _layerIndex.clear();
  _layerCommands.clear();
  return false;
}

bool SdlRenderer::MakeLayer(const std::vector<char>& pick) {
  if (_layer && (_layerW != _viewW || _layerH != _viewH)) {
    SDL_DestroyTexture(_layer);
    _layer = nullptr;
  }
  if (!_layer) {
    // The output's own format, so that a layer copies to it without converting.
    Uint32 format = _target ? _target->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    _layer = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, _viewW, _viewH);
    if (!_layer) {
      if (_mode == LayerCache::Kept) {
        // The kept back buffer serves without one.
        Log::Warning(std::string("SdlRenderer: no texture for the still layer (") + SDL_GetError() +
                     "); drawing the changed rectangles whole");
        _noKeptLayer = true;
        return false;
      }
      Log::Warning(std::string("SdlRenderer: no texture for the still layer (") + SDL_GetError() +
                   "); drawing every frame whole");
      _asked = _mode = LayerCache::Off;
      return false;
    }
    _layerW = _viewW;
    _layerH = _viewH;
    SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_layer, SDL_ScaleModeNearest);
  }
  _layerIndex.clear();
  _layerCommands.clear();
  bool drawn = SDL_SetRenderTarget(_renderer, _layer) == 0;
  _clipApplied = false;
  if (!drawn) return false;
  _intoLayer = true;
  Run(View(), true, &pick, true);
  _intoLayer = false;
  SDL_SetRenderTarget(_renderer, nullptr);
  _clipApplied = false;
  for (size_t i = 0; i < pick.size(); ++i)
    if (pick[i]) {
      _layerIndex.push_back(i);
      _layerCommands.push_back(_frame[i]);
    }
  _layerFrameSize = _frame.size();
  _framesSinceLayer = 0;
  return true;
}

void SdlRenderer::Execute() {
  if (_executed) return;
  _executed = true;
  ResolveCache();
  _cost = {};
  _drawn.clear();
  // Every picture the frame shows is made (an SVG rasterised finer) before anything is drawn,
  // so that all quads of one texture show the same picture whatever is drawn again or kept; a
  // picture made anew changes every command that shows it.
  for (const Command& c : _frame)
    if (c.kind == Command::Kind::Quad && !c.bounds.Empty()) c.texture->Native(*this, c.pixelScale, c.grayscale);
  for (Command& c : _frame)
    if (c.kind == Command::Kind::Quad) c.generation = c.texture->Generation();
  FollowBackBuffer();
  const Box view = View();
  const double viewArea = static_cast<double>(view.Area());
  const bool whole = _forceRedraw || !_shownValid;
  if (_framesSinceLayer < KeptLayerEveryFrames) ++_framesSinceLayer;
  if (_mode == LayerCache::Kept && !whole) {
    std::vector<Box> changes = Changes();
    int64_t area = 0;
    for (const Box& b : changes) area += b.Area();
    if (static_cast<double>(area) <= WholeFrameShare * viewArea) {
      // What lies still under the changes comes from the layer, one copy for all of it.
      const bool layered = !changes.empty() && !_noKeptLayer && SDL_RenderTargetSupported(_renderer) &&
                           UpdateLayer(KeptLayerAfterFrames, &changes);
      for (const Box& b : changes) {
        if (layered && CopyLayer(b))
          Run(b, false, &_inLayer, false);
        else
          Run(b, false, nullptr, false);
      }
      _drawn = std::move(changes);
      if (_drawn.empty()) _drawn.push_back({});  // nothing drawn: nothing new to show
      _cost.area = static_cast<float>(static_cast<double>(area) / viewArea);
      return;
    }
  }
  if (_mode == LayerCache::Layers && UpdateLayer(LayerAfterFrames, nullptr) && DrawLayer())
    Run(view, false, &_inLayer, false);
  else
    Run(view, false, nullptr, false);
  _cost.area = 1;
}

void SdlRenderer::Run(const Box& area, bool intoLayer, const std::vector<char>* mask, bool inMask) {
  for (size_t i = 0; i < _frame.size(); ++i) {
    if (mask && ((*mask)[i] != 0) != inMask) continue;
    Command& c = _frame[i];
    if (c.kind == Command::Kind::Clear) {
      DoClear(c.color, area, intoLayer);
      ++_cost.commands;
      continue;
    }
    if (c.bounds.Meet(area).Empty()) continue;
    ApplyClip(c.clip.Meet(area));
    if (c.kind == Command::Kind::Quad)
      DoQuad(c);
    else
      DoFill(c);
    ++_cost.commands;
  }
}

void SdlRenderer::ApplyClip(const Box& box) {
  if (_clipApplied && box == _appliedClip) return;
  _appliedClip = box;
  _clipApplied = true;
  if (box == View()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  SDL_Rect clip{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
  SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderer::DoClear(const Color& color, const Box& area, bool intoLayer) {
  SDL_Color c = ToSdl(color);
  // The screen is never see-through: the background is opaque whatever its alpha says.
  if (intoLayer || (area == View() && _fullOutput)) {
    ApplyClip(View());
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);
    return;
  }
  if (area == View()) {
    // RenderClear covers the whole output: black bars first, then the view.
    ApplyClip(View());
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
  }
  // A changed rectangle over the kept picture, or the view between the bars.
  ApplyClip(area);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
  SDL_Rect r{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
  SDL_RenderFillRect(_renderer, &r);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DoQuad(const Command& cmd) {
  Texture* texture = cmd.texture;
  const Vec2* corners = cmd.corners;
  const Vec4& uv = cmd.uv;
  auto* native = static_cast<SDL_Texture*>(texture->Native(*this, cmd.pixelScale, cmd.grayscale));
  if (!native) return;
  SDL_Color c = ToSdl(cmd.color);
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
  // Into the layer the view is the whole target.
  const int viewX = _intoLayer ? 0 : _viewX, viewY = _intoLayer ? 0 : _viewY;
  const int outputW = _intoLayer ? _viewW : _outputW, outputH = _intoLayer ? _viewH : _outputH;
  const bool safe = !_software || SoftwareSafe(v, textureW, textureH, viewX, viewY, outputW, outputH);
  if (safe && (!_software || !SoftwareMisreads(v, textureW, textureH))) {
    SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
    return;
  }
  _pieces.clear();
  _pieceIndices.clear();
  if (safe)
    AppendForSoftware(v, textureW, textureH, _pieces, _pieceIndices);
  else
    CutForSoftware(v, textureW, textureH, viewX, viewY, _viewW, _viewH, outputW, outputH, _pieces, _pieceIndices);
  if (!_pieceIndices.empty())
    SDL_RenderGeometry(_renderer, texture, _pieces.data(), static_cast<int>(_pieces.size()), _pieceIndices.data(),
                       static_cast<int>(_pieceIndices.size()));
}

void SdlRenderer::DoFill(const Command& cmd) {
  SDL_Color c = ToSdl(cmd.color);
  const float h = static_cast<float>(_viewH);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{cmd.corners[i].x, h - cmd.corners[i].y}, c, {0, 0}};
  DoGeometry(nullptr, v, 0, 0);
}

void SdlRenderer::FollowBackBuffer() {
  if (_followed || _mode != LayerCache::Kept) return;
  _followed = true;
  if (_backBuffer.Follow(_renderer)) _shownValid = false;
}

void SdlRenderer::Present() {
  // Drawn already (for a screenshot) into a back buffer that has just been made anew: again.
  if (!_followed) {
    ResolveCache();
    FollowBackBuffer();
    if (!_shownValid) _executed = false;
  }
  if (_forceRedraw || !_shownValid || _frame != _shown) {
    Execute();
    if (_mode != LayerCache::Kept) {
      SDL_RenderPresent(_renderer);
    } else if (_drawn.empty()) {
      _backBuffer.Present(_renderer, nullptr, 0);
    } else {
      std::vector<SDL_Rect> rects;
      for (const Box& b : _drawn)
        if (!b.Empty()) rects.push_back({_viewX + b.x0, _viewY + b.y0, b.x1 - b.x0, b.y1 - b.y0});
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(_renderer, &w, &h);
      _backBuffer.Present(_renderer, &rects, h);
    }
    ++_presents;
    _shown.swap(_frame);
    _shownValid = true;
    _forceRedraw = false;
  }
  _frame.clear();
  _executed = false;
  _followed = false;
  _unpresented = false;
  _recordClip = View();
}

void SdlRenderer::DrawForReading() {
  // Between drawing and Present the frame is carried out first, unless the back buffer holds
  // it already; after Present it holds what was shown.
  const bool onScreen = _backBuffer.Kept() && _shownValid && !_forceRedraw && _frame == _shown;
  if (_unpresented && !onScreen) Execute();
}

bool SdlRenderer::ReadOutputPixels(std::vector<unsigned char>& rgba, int& width, int& height, std::string& error) {
  DrawForReading();
  width = _outputW;
  height = _outputH;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // The viewport is the view; for a moment it is the whole output, then the view again.
  SDL_RenderSetViewport(_renderer, nullptr);
  const bool read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
  if (!read) error = std::string("cannot read the drawn pixels: ") + SDL_GetError();
  SDL_Rect view{_viewX, _viewY, _viewW, _viewH};
  SDL_RenderSetViewport(_renderer, &view);
  return read;
}

bool SdlRenderer::ReadPixels(std::vector<unsigned char>& rgba, std::string& error) {
  DrawForReading();
  rgba.assign(static_cast<size_t>(_viewW) * _viewH * 4, 0);
  // A null rectangle reads the viewport: the game view without the bars.
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), _viewW * 4) != 0) {
    error = std::string("cannot read the drawn pixels: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
  // Headless the view is a part of the surface drawn into: it is encoded from there, so a
  // screenshot holds no second copy of the picture (a 16384 pixel square one took 2.9 GB).
  std::vector<unsigned char> rgba;
  SDL_Surface* shot = nullptr;
  const bool fromTarget = _target && !SDL_MUSTLOCK(_target) && _target->format->format == SDL_PIXELFORMAT_RGBA32 &&
                          _viewX >= 0 && _viewY >= 0 && _viewX + _viewW <= _target->w && _viewY + _viewH <= _target->h;
  if (fromTarget) {
    DrawForReading();
    SDL_RenderFlush(_renderer);
    auto* first = static_cast<unsigned char*>(_target->pixels) + static_cast<size_t>(_viewY) * _target->pitch +
                  static_cast<size_t>(_viewX) * 4;
    shot = SDL_CreateRGBSurfaceWithFormatFrom(first, _viewW, _viewH, 32, _target->pitch, SDL_PIXELFORMAT_RGBA32);
  } else if (ReadPixels(rgba, error)) {
    shot = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), _viewW, _viewH, 32, _viewW * 4, SDL_PIXELFORMAT_RGBA32);
  } else {
    return false;
  }
  if (!shot) {
    error = std::string("no memory for the screenshot: ") + SDL_GetError();
    return false;
  }
  // Encoded straight into the file, every write checked: IMG_SavePNG ignores the errors of its
  // own file (a full disk gave a truncated picture and success).
  OutputFile file;
  std::string reason;
  bool ok = file.Open(path, reason);
  if (!ok) error = "cannot write " + path + ": " + reason;
  if (ok) {
    PngSink sink{&file};
    SDL_RWops* stream = StreamInto(sink);
    bool encoded = stream && IMG_SavePNG_RW(shot, stream, 0) == 0;
    if (stream) SDL_FreeRW(stream);
    bool closed = file.Close();
    ok = encoded && closed;
    if (!file.Failure().empty())
      error = file.Failure();
    else if (!encoded)
      error = "cannot encode the screenshot for " + path + ": " + SDL_GetError();
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
