#pragma once
#include <memory>

#include "engine/platform/Backend.h"

namespace engine {

/// No window, no audio device, a clock that moves only when the frame advances it. Draws into
/// an off-screen software surface when asked to (screenshots), otherwise not at all.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(bool withRenderer);
  ~HeadlessBackend() override;
  bool Init(int width, int height, std::string& error) override;
  void Shutdown() override;
  void PollEvents(std::vector<InputEvent>& out) override {}
  double Now() override { return _clock; }
  void AdvanceClock(double seconds) override { _clock += seconds; }
  Renderer* GetRenderer() override { return _renderer.get(); }
  int ViewWidth() const override { return _width; }
  int ViewHeight() const override { return _height; }
  bool IsHeadless() const override { return true; }
  /// Kept as state only, so that the toggle behaves as on the desktop.
  void SetFullscreen(bool on) override { _fullscreen = on; }
  bool IsFullscreen() const override { return _fullscreen; }

 private:
  bool _withRenderer;
  double _clock = 0;
  bool _fullscreen = false;
  int _width = 540, _height = 960;
  std::unique_ptr<Renderer> _renderer;
};

}  // namespace engine
