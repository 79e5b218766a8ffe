#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Backend.h"

struct SDL_Window;

namespace engine {

class SdlRenderer;

/// The desktop window: one resizable SDL window with the portrait game view letterboxed in it,
/// a hardware renderer (software when there is none), SDL events in the engine's terms.
class SdlBackend : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool Init(int width, int height, std::string& error) override;
  void Shutdown() override;
  void PollEvents(std::vector<InputEvent>& out) override;
  double Now() override;
  Renderer* GetRenderer() override;
  int ViewWidth() const override { return _viewW; }
  int ViewHeight() const override { return _viewH; }
  /// Shows the frame that was drawn, then sleeps until the next one is due.
  void WaitNextFrame(double frameStart, double period) override;
  bool IsHeadless() const override { return false; }
  void SetFullscreen(bool on) override;
  bool IsFullscreen() const override;
  std::string UserDataFolder() override;

 private:
  /// Fits the view into the current output; true when its size changed.
  bool UpdateLayout();
  /// A window position (points) to a view position (pixels, origin bottom left, y up).
  Vec2 WindowToView(float x, float y) const;
  /// Output pixels to view pixels.
  Vec2 OutputToView(float x, float y) const;
  int FingerSlot(int64_t finger, bool add);
  void CancelTouches(std::vector<InputEvent>& out);

  SDL_Window* _window = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  int _idleFrames = 0;
  bool _videoStarted = false;
  bool _visible = true;             // as last reported: Background / Foreground
  float _aspect = 540.0f / 960.0f;  // view width over height
  int _windowW = 0, _windowH = 0;   // points
  int _outputW = 0, _outputH = 0;   // pixels
  int _viewX = 0, _viewY = 0, _viewW = 0, _viewH = 0;
  uint64_t _clockStart = 0;
  double _clockPeriod = 0;
  struct Finger {
    int64_t sdlId;
    int slot;
    Vec2 last;
  };
  std::vector<Finger> _fingers;
};

}  // namespace engine
