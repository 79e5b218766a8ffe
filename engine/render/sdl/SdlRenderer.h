#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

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
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SetView(int x, int y, int width, int height) override;
  /// Puts the view back if SDL reset it (it does on every window size event).
  void KeepView();
  /// Something was drawn since the last Present.
  bool HasUnpresentedFrame() const { return _unpresented; }
  /// The next Present draws and shows its frame even when it equals the one shown (the window
  /// was exposed or resized).
  void ForceRedraw() { _forceRedraw = true; }

  int Width() const override { return _viewW; }
  int Height() const override { return _viewH; }
  void Clear(const Color& color) override;
  void DrawQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint) override;
  void DrawTextureQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint, bool grayscale,
                       float pixelScale = 0) override;
  void FillQuad(const Vec2 corners[4], const Color& color) override;
  void SetClip(const Rect* rect) override;
  /// Shows the frame; a frame that equals the one on screen is neither drawn nor shown.
  void Present() override;
  int64_t PresentCount() const override { return _presents; }
  bool SavePng(const std::string& path, std::string& error) override;
  void* Native() override { return _renderer; }

 private:
  // Drawing is recorded and carried out at Present (or for a screenshot), so that an idle frame
  // costs no drawing at all.
  struct Command {
    enum class Kind { Clear, Quad, Fill, Clip, Unclip } kind = Kind::Quad;
    Texture* texture = nullptr;
    std::shared_ptr<Texture> keep;  // a text texture may leave its cache before the frame is drawn
    Vec2 corners[4];
    Vec4 uv{0, 0, 0, 0};
    Color color;
    bool grayscale = false;
    float pixelScale = 0;
    Rect clip;
    bool operator==(const Command& o) const;
  };
  void Execute();
  void DoClear(const Color& color);
  void DoQuad(const Command& c);
  void DoFill(const Vec2 corners[4], const Color& color);
  /// One quad (indices 0 1 2, 0 2 3) in SDL's view coordinates; cut into smaller ones where
  /// the software rasteriser would overflow on it.
  void DoGeometry(SDL_Texture* texture, const SDL_Vertex v[4], int textureW, int textureH);
  void DoClip(const Rect* rect);

  std::vector<Command> _frame;
  std::vector<Command> _shown;
  bool _executed = false;
  bool _forceRedraw = true;
  int64_t _presents = 0;
  SDL_Renderer* _renderer;
  SDL_Surface* _target;
  int _viewX = 0, _viewY = 0, _viewW = 0, _viewH = 0;
  int _outputW = 0, _outputH = 0;
  bool _software = false;  // SDL's own rasteriser: its triangles need SoftwareSafe
  std::vector<SDL_Vertex> _pieces;
  std::vector<int> _pieceIndices;
  bool _fullOutput = true;
  bool _clippedAway = false;  // an empty clip: nothing shows until it ends
  bool _unpresented = false;
};

}  // namespace engine
