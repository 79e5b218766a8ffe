#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/DeviceLanguages.h"
#include "engine/platform/sdl/XServerFaults.h"
#include "engine/render/Screen.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {
namespace {

const char* const NoDisplay = "no display found (is DISPLAY set?); run with --headless to play without a window";

// A window that does not fit the desktop is shrunk, keeping its shape, so the whole view shows.
void FitToDisplay(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  if (w <= usable.w && h <= usable.h) return;
  // Some room for the title bar and borders.
  float fit = std::min(usable.w / static_cast<float>(w), usable.h / static_cast<float>(h)) * 0.94f;
  w = std::max(1, static_cast<int>(w * fit));
  h = std::max(1, static_cast<int>(h * fit));
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<SdlBackend>(); }

SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window needs a size of at least 1x1";
    return false;
  }
  // A touch is never also the mouse, nor the mouse a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL_VIDEODRIVER set by hand (tests use "dummy") is taken as it is. Otherwise SDL would
  // fall back to its invisible "offscreen" driver, and probing Wayland without one prints noise.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool chosenByHand = asked && *asked;
#if defined(__linux__) && !defined(__ANDROID__)
  if (!chosenByHand) {
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    bool hasX = x && *x, hasWayland = wayland && *wayland;
    if (!hasX && !hasWayland) {
      error = NoDisplay;
      return false;
    }
    if (!hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!hasX) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = NoDisplay;
    return false;
  }
  _videoStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!chosenByHand && driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    error = NoDisplay;
    Shutdown();
    return false;
  }
  XServerFaults::Install();
  _clockStart = SDL_GetPerformanceCounter();
  _clockPeriod = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());

  int w = width, h = height;
  FitToDisplay(w, h);
  _window = SDL_CreateWindow("Riddlebox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless to play without a window";
    Shutdown();
    return false;
  }
  // The 2D renderer clips with the scissor and never tests depth: no depth or stencil buffer,
  // which on a phone's page would be megabytes at its density.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    Log::Info(std::string("No hardware renderer (") + SDL_GetError() + "); drawing in software");
    renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    Shutdown();
    return false;
  }
  _renderer = std::make_unique<SdlRenderer>(renderer, nullptr);
  UpdateLayout();
  // Creating a GL renderer may remake the window; its hide-and-show is not the player's doing.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_WINDOWEVENT);
  _seam.visible = true;
  return true;
}

void SdlBackend::Shutdown() {
  _renderer.reset();  // frees every texture made for it, then the renderer
  if (_window) SDL_DestroyWindow(_window);
  _window = nullptr;
  _laidOut = false;
  _seam = {};
  XServerFaults::Remove();
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _videoStarted = false;
}

bool SdlBackend::UpdateLayout() {
  if (!_window || !_renderer) return false;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(_renderer->Native()), &ow, &oh);
  ViewLayout layout = FitView(ow, oh, ww, wh, _screenInsets);
  if (_laidOut && layout == _layout) {
    _renderer->KeepView();
    return false;
  }
  _laidOut = true;
  bool changed = ApplyLayout(layout);
  _renderer->SetView(layout.viewX, layout.viewY, layout.viewW, layout.viewH);
  return changed;
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
  if (!_window) return;
  _batch.clear();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) _batch.push_back(ev);
  // Checked every frame rather than trusting one kind of window event: a move to a screen of
  // another density changes the pixels without a resize. Before the events, which are in the
  // window as it is now.
  bool resized = UpdateLayout();
  bool exposed = false;
  const bool wasVisible = _seam.visible;
  TranslateSdlEvents(_batch.data(), _batch.size(), _layout, _seam, out, exposed);
  // Back from the background the surface may be a new one (Android makes one).
  if ((exposed || (_seam.visible && !wasVisible)) && _renderer) _renderer->ForceRedraw();
  // Xlib reports a refusal some requests after it; the kept back buffer's copy is the one the
  // game's drawing makes.
  if (XServerFaults::TakeRefusals() > 0 && _renderer) _renderer->StopKeeping();
  // The textures that were render targets lost their pixels.
  for (const SDL_Event& e : _batch)
    if ((e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) && _renderer) _renderer->DropLayers();
  if (resized) {
    InputEvent e;
    e.type = InputEvent::Type::Resize;
    e.x = static_cast<float>(_layout.viewW);
    e.y = static_cast<float>(_layout.viewH);
    out.push_back(e);
  }
}

double SdlBackend::Now() {
  if (!_clockStart) return 0;
  return static_cast<double>(SDL_GetPerformanceCounter() - _clockStart) * _clockPeriod;
}

Renderer* SdlBackend::GetRenderer() { return _renderer.get(); }

void SdlBackend::WaitNextFrame(double frameStart, double period) {
  // Presented here, after every draw step and the screenshot, which reads the unshown frame.
  bool idle = true;
  if (_renderer && _renderer->HasUnpresentedFrame()) {
    int64_t before = _renderer->PresentCount();
    _renderer->Present();
    idle = _renderer->PresentCount() == before;
  }
  _idleFrames = idle ? _idleFrames + 1 : 0;
  // A screen left alone for half a second is looked at half as often; input still wakes the
  // next frame at once, so a tap is drawn in the frame it happens.
  if (_idleFrames > 30) {
    double left = frameStart + 2 * period - Now();
    if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000.0));
    return;
  }
  double left = frameStart + period - Now();
  // A timer, not a spin: oversleeping a fraction of a millisecond costs nothing visible.
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void SdlBackend::SetFullscreen(bool on) {
  if (!_window || on == IsFullscreen()) return;
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("Cannot change to ") + (on ? "full screen" : "a window") + ": " + SDL_GetError());
}

bool SdlBackend::IsFullscreen() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

std::string SdlBackend::UserDataFolder() {
  char* path = SDL_GetPrefPath("Riddlebox", "Riddlebox");
  if (!path) return "";
  std::string folder = path;  // ends with a separator
  SDL_free(path);
  return folder;
}

std::vector<std::string> SdlBackend::PreferredLanguages() {
  std::vector<std::string> tags = DeviceLanguages::FromEnvironment([](const char* name) { return std::getenv(name); });
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language; ++l)
      tags.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
    SDL_free(locales);
  }
  return tags;
}

}  // namespace engine
