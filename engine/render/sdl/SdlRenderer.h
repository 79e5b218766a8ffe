#pragma once
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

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

  /// Where the game view sits in the output, in output pixels.
  void SetView(int x, int y, int width, int height);
  /// Puts the view back if SDL reset it (it does on every window size event).
  void KeepView();
  /// Something was drawn since the last Present.
  bool HasUnpresentedFrame() const { return _unpresented; }

  int Width() const override { return _viewW; }
  int Height() const override { return _viewH; }
  void Clear(const Color& color) override;
  void DrawQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint) override;
  void DrawTextureQuad(Texture* texture, const Vec2 corners[4], const Vec4& uv, const Color& tint, bool grayscale,
                       float pixelScale = 0) override;
  void FillQuad(const Vec2 corners[4], const Color& color) override;
  void SetClip(const Rect* rect) override;
  void Present() override;
  bool SavePng(const std::string& path, std::string& error) override;
  void* Native() override { return _renderer; }

 private:
  SDL_Renderer* _renderer;
  SDL_Surface* _target;
  int _viewX = 0, _viewY = 0, _viewW = 0, _viewH = 0;
  bool _fullOutput = true;
  bool _clippedAway = false;  // an empty clip: nothing shows until it ends
  bool _unpresented = false;
};

}  // namespace engine
