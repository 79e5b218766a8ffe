#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/platform/sdl/SdlEvents.h"

struct SDL_Window;

namespace engine {

class SdlRenderer;

/// The desktop window: one resizable SDL window with the portrait game view laid out in it
/// (FitView), a hardware renderer (software when there is none), SDL events in the engine's
/// terms (TranslateSdlEvents).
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
  /// Shows the frame that was drawn, then sleeps until the next one is due.
  void WaitNextFrame(double frameStart, double period) override;
  bool IsHeadless() const override { return false; }
  void SetFullscreen(bool on) override;
  bool IsFullscreen() const override;
  std::string UserDataFolder() override;
  /// The environment's locales in gettext's order, then those SDL reads from the system
  /// (a phone's settings, a browser's languages).
  std::vector<std::string> PreferredLanguages() override;

 private:
  /// Fits the view into the current output; true when the view's size or safe area changed.
  bool UpdateLayout();

  SDL_Window* _window = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  int _idleFrames = 0;
  bool _videoStarted = false;
  bool _laidOut = false;
  uint64_t _clockStart = 0;
  double _clockPeriod = 0;
  SdlSeamState _seam;
  std::vector<SDL_Event> _batch;
};

}  // namespace engine
