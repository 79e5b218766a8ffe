#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {
namespace {

const char* const NoDisplay = "no display found (is DISPLAY set?); run with --headless to play without a window";

std::string KeyName(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "back";
    case SDLK_F11:
      return "f11";
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return "enter";
    default:
      break;
  }
  std::string name = SDL_GetKeyName(key.sym);
  for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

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
  _aspect = static_cast<float>(width) / static_cast<float>(height);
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
  _visible = true;
  return true;
}

void SdlBackend::Shutdown() {
  _renderer.reset();  // frees every texture made for it, then the renderer
  if (_window) SDL_DestroyWindow(_window);
  _window = nullptr;
  _fingers.clear();
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _videoStarted = false;
}

bool SdlBackend::UpdateLayout() {
  if (!_window || !_renderer) return false;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(_renderer->Native()), &ow, &oh);
  if (ww == _windowW && wh == _windowH && ow == _outputW && oh == _outputH && _viewW > 0) {
    _renderer->KeepView();
    return false;
  }
  _windowW = ww;
  _windowH = wh;
  _outputW = std::max(ow, 1);
  _outputH = std::max(oh, 1);
  // The largest view of the game's shape that fits, centred; the rest are bars.
  int vw = _outputW, vh = static_cast<int>(std::lround(_outputW / _aspect));
  if (vh > _outputH) {
    vh = _outputH;
    vw = static_cast<int>(std::lround(_outputH * _aspect));
  }
  vw = std::clamp(vw, 1, _outputW);
  vh = std::clamp(vh, 1, _outputH);
  bool changed = vw != _viewW || vh != _viewH;
  _viewW = vw;
  _viewH = vh;
  _viewX = (_outputW - vw) / 2;
  _viewY = (_outputH - vh) / 2;
  _renderer->SetView(_viewX, _viewY, _viewW, _viewH);
  float density = _windowW > 0 ? static_cast<float>(_outputW) / static_cast<float>(_windowW) : 1.0f;
  Screen::SetSize(_viewW, _viewH, density);
  return changed;
}

Vec2 SdlBackend::OutputToView(float x, float y) const {
  return {x - static_cast<float>(_viewX), static_cast<float>(_viewH) - (y - static_cast<float>(_viewY))};
}

Vec2 SdlBackend::WindowToView(float x, float y) const {
  float sx = _windowW > 0 ? static_cast<float>(_outputW) / static_cast<float>(_windowW) : 1.0f;
  float sy = _windowH > 0 ? static_cast<float>(_outputH) / static_cast<float>(_windowH) : 1.0f;
  return OutputToView(x * sx, y * sy);
}

int SdlBackend::FingerSlot(int64_t finger, bool add) {
  for (const Finger& f : _fingers)
    if (f.sdlId == finger) return f.slot;
  if (!add) return -1;
  // The lowest free number, so the first finger down is touch 0 as on a phone.
  int slot = 0;
  while (std::any_of(_fingers.begin(), _fingers.end(), [slot](const Finger& f) { return f.slot == slot; })) ++slot;
  _fingers.push_back({finger, slot, {0, 0}});
  return slot;
}

void SdlBackend::CancelTouches(std::vector<InputEvent>& out) {
  for (const Finger& f : _fingers) {
    InputEvent e;
    e.type = InputEvent::Type::TouchCancel;
    e.id = f.slot;
    e.x = f.last.x;
    e.y = f.last.y;
    out.push_back(e);
  }
  _fingers.clear();
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
  if (!_window) return;
  // Only the visibility at the end of the batch counts: X hides and shows a window while it
  // is being set up, and that is no trip to the background.
  bool visible = _visible;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.type = InputEvent::Type::Quit;
        out.push_back(e);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        visible = false;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        visible = true;
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            visible = false;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            visible = true;
            break;
          // A damaged window needs its picture again, even when the game drew nothing new.
          case SDL_WINDOWEVENT_EXPOSED:
            if (_renderer) _renderer->ForceRedraw();
            break;
          default:
            break;  // size changes are caught below, whatever event brought them
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        int slot = FingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        Vec2 p = OutputToView(ev.tfinger.x * static_cast<float>(_outputW), ev.tfinger.y * static_cast<float>(_outputH));
        e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                 : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                           : InputEvent::Type::TouchMove;
        e.id = slot;
        e.x = p.x;
        e.y = p.y;
        out.push_back(e);
        if (ev.type == SDL_FINGERUP) {
          _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(),
                                        [&](const Finger& f) { return f.sdlId == ev.tfinger.fingerId; }),
                         _fingers.end());
        } else {
          for (Finger& f : _fingers)
            if (f.slot == slot) f.last = p;
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p = WindowToView(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        e.type = InputEvent::Type::MouseMove;
        e.x = p.x;
        e.y = p.y;
        out.push_back(e);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p = WindowToView(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
        e.id = ev.button.button;  // SDL_BUTTON_LEFT is 1: the primary button
        e.x = p.x;
        e.y = p.y;
        out.push_back(e);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (ev.key.repeat) break;
        e.key = KeyName(ev.key.keysym);
        if (e.key.empty()) break;
        e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
        out.push_back(e);
        break;
      }
      default:
        break;
    }
  }
  if (visible != _visible) {
    _visible = visible;
    if (!visible) CancelTouches(out);
    InputEvent e;
    e.type = visible ? InputEvent::Type::Foreground : InputEvent::Type::Background;
    out.push_back(e);
  }
  // Checked every frame rather than trusting one kind of window event: a move to a screen of
  // another density changes the pixels without a resize.
  if (UpdateLayout()) {
    InputEvent e;
    e.type = InputEvent::Type::Resize;
    e.x = static_cast<float>(_viewW);
    e.y = static_cast<float>(_viewH);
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

}  // namespace engine
