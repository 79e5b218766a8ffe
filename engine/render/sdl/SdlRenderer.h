#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/BackBuffer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

/// A Renderer over an SDL_Renderer: a window's, or a software one drawing into a surface.
/// The game view may sit inside a larger output (letterboxing); everything it draws is in
/// view pixels and the bars stay black.
class SdlRenderer : public Renderer {
 public:
  /// Takes `renderer`, and `target` (the off-screen surface, or nullptr), and frees them.
  /// The layer cache starts as RIDDLEBOX_LAYER_CACHE says (off, layers, kept, auto), else Auto.
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SetView(int x, int y, int width, int height) override;
  /// Puts the view back if SDL reset it (it does on every window size event).
  void KeepView();
  /// Something was drawn since the last Present.
  bool HasUnpresentedFrame() const { return _unpresented; }
  /// The next Present draws and shows its frame whole even when it equals the one shown (the
  /// window was exposed or resized, or came back from the background); whether the back buffer
  /// is kept is asked again.
  void ForceRedraw();
  /// The backend's textures lost their pixels (SDL's render target or device reset): the
  /// cached layer is made again.
  void DropLayers();
  /// The window refused what was drawn over its kept back buffer: from now on this renderer
  /// caches layers instead (one warning line).
  void StopKeeping();

  int Width() const override { return _viewW; }
  int Height() const override { return _viewH; }
  void Clear(const Color& color) override;
  void DrawQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint) override;
  void DrawTextureQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint, bool grayscale,
                       float pixelScale = 0) override;
  void FillQuad(const Vec2 corners[4], const Color& color) override;
  void PrepareQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, bool grayscale) override;
  void SetClip(const Rect* rect) override;
  /// Shows the frame; a frame that equals the one on screen is neither drawn nor shown.
  void Present() override;
  int64_t PresentCount() const override { return _presents; }
  bool SavePng(const std::string& path, std::string& error) override;
  bool ReadPixels(std::vector<unsigned char>& rgba, std::string& error) override;
  bool ReadOutputPixels(std::vector<unsigned char>& rgba, int& width, int& height, std::string& error) override;
  void* Native() override { return _renderer; }
  void SetLayerCache(LayerCache mode) override;
  LayerCache ActiveLayerCache() const override;
  FrameCost LastFrameCost() const override { return _cost; }

 private:
  // Whole pixels of the view, SDL's way up (y down), x0 and y0 inside, x1 and y1 past the end.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
    Box Meet(const Box& o) const;
    Box Join(const Box& o) const;
    bool operator==(const Box&) const = default;
  };
  // Drawing is recorded and carried out at Present (or for a screenshot), so that an idle frame
  // costs no drawing at all, and so that it can be compared with the frame on screen.
  struct Command {
    enum class Kind { Clear, Quad, Fill } kind = Kind::Quad;
    Texture* texture = nullptr;
    std::shared_ptr<Texture> keep;  // a text texture may leave its cache before the frame is drawn
    // The texture's picture this was drawn with (or, until drawn, the one it had when
    // recorded): a picture rasterised again changes every command that shows it.
    uint64_t generation = 0;
    Vec2 corners[4] = {Vec2(0), Vec2(0), Vec2(0), Vec2(0)};
    Vec4 uv{0, 0, 0, 0};
    Color color;
    bool grayscale = false;
    float pixelScale = 0;
    Box clip;    // the clip in force; the whole view when there is none
    Box bounds;  // every pixel it may touch, inside the clip
    bool operator==(const Command& o) const;
  };
  void Execute();
  /// Carries out the frame's commands where what is to be read is not yet drawn.
  void DrawForReading();
  // Carries out the commands inside `area`: all, or those whose `mask` entry is `inMask`.
  void Run(const Box& area, bool intoLayer, const std::vector<char>* mask, bool inMask);
  void DoClear(const Color& color, const Box& area, bool intoLayer);
  void DoQuad(const Command& c);
  void DoFill(const Command& c);
  /// One quad (indices 0 1 2, 0 2 3) in SDL's view coordinates; cut into smaller ones where
  /// the software rasteriser would overflow on it, and kept from being read as a rectangle
  /// where SDL would copy it wrongly.
  void DoGeometry(SDL_Texture* texture, const SDL_Vertex v[4], int textureW, int textureH);
  void ApplyClip(const Box& box);
  Box View() const { return {0, 0, _viewW, _viewH}; }
  Box ClipBox(const Rect& rect) const;
  Box BoundsOf(const Vec2 corners[4]) const;
  // Kept: the rectangles where this frame differs from the one on screen.
  std::vector<Box> Changes() const;
  // Brings the cached layer up to date; true when it serves this frame, the commands it holds
  // marked in _inLayer. A layer holds commands still for `after` frames; with `under` (Kept's
  // changed rectangles) one is made only where it spares drawing inside them.
  bool UpdateLayer(uint32_t after, const std::vector<Box>* under);
  // Kept: the layer's pixels inside `box`, in place of the commands it holds.
  bool CopyLayer(const Box& box);
  // Draws the `pick`ed commands into the layer.
  bool MakeLayer(const std::vector<char>& pick);
  bool DrawLayer();
  void ResolveCache();
  // Kept: the back buffer follows the window's size, once a frame.
  void FollowBackBuffer();

  std::vector<Command> _frame;
  std::vector<Command> _shown;
  bool _shownValid = false;  // _shown is what the back buffer holds
  bool _executed = false;
  bool _followed = false;
  bool _forceRedraw = true;
  int64_t _presents = 0;
  FrameCost _cost;
  SDL_Renderer* _renderer;
  SDL_Surface* _target;
  int _viewX = 0, _viewY = 0, _viewW = 0, _viewH = 0;
  int _outputW = 0, _outputH = 0;
  bool _software = false;  // SDL's own rasteriser: its triangles need SoftwareSafe
  std::vector<SDL_Vertex> _pieces;
  std::vector<int> _pieceIndices;
  bool _intoLayer = false;  // drawing into the layer, whose view is the whole target
  bool _fullOutput = true;
  bool _unpresented = false;
  Box _recordClip;  // the clip SetClip set, for the commands recorded next
  Box _appliedClip;
  bool _clipApplied = false;

  LayerCache _asked = LayerCache::Auto;
  LayerCache _mode = LayerCache::Off;  // what _asked came to on this platform
  bool _keepingRefused = false;
  BackBuffer _backBuffer;
  std::vector<Box> _drawn;  // Kept: the rectangles this frame drew, when it drew not all
  bool _resolve = true;
  SDL_Texture* _layer = nullptr;
  int _layerW = 0, _layerH = 0;
  // What the layer shows: commands of a frame of _layerFrameSize commands, by their place.
  std::vector<size_t> _layerIndex;
  std::vector<Command> _layerCommands;
  size_t _layerFrameSize = 0;
  std::vector<char> _inLayer;               // this frame's commands that the layer draws
  std::vector<uint32_t> _stillFor;          // frames in a row each command has been the same
  bool _noKeptLayer = false;                // Kept: the platform gave no texture for a layer
  uint32_t _framesSinceLayer = UINT32_MAX;  // frames drawn since a layer was last made
};

}  // namespace engine
