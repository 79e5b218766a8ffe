#pragma once
#include <memory>

#include "engine/platform/Backend.h"

namespace engine {

/// No window, no audio device, a clock that moves only when the frame advances it. Draws into
/// an off-screen software surface when asked to (screenshots), otherwise not at all. Its
/// screen is the size given to Init, with the view laid out in it as a window's would be.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(bool withRenderer);
  ~HeadlessBackend() override;
  bool Init(int width, int height, std::string& error) override;
  void Shutdown() override;
  /// Only a change of the screen's insets: a resize event when the view changed.
  void PollEvents(std::vector<InputEvent>& out) override;
  double Now() override { return _clock; }
  void AdvanceClock(double seconds) override { _clock += seconds; }
  Renderer* GetRenderer() override { return _renderer.get(); }
  bool IsHeadless() const override { return true; }
  /// Kept as state only, so that the toggle behaves as on the desktop.
  void SetFullscreen(bool on) override { _fullscreen = on; }
  bool IsFullscreen() const override { return _fullscreen; }

 private:
  bool _withRenderer;
  double _clock = 0;
  bool _fullscreen = false;
  std::unique_ptr<Renderer> _renderer;
};

}  // namespace engine
