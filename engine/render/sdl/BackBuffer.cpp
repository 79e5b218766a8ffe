#include "engine/render/sdl/BackBuffer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The libraries' own numbers, so that no GL header is needed: SDL has loaded them already.
// A browser build asks neither library, hence maybe_unused.
[[maybe_unused]] constexpr int GlxScreen = 0x800C;
[[maybe_unused]] constexpr int32_t EglDraw = 0x3059;
[[maybe_unused]] constexpr int32_t EglSwapBehavior = 0x3093;
[[maybe_unused]] constexpr int32_t EglBufferPreserved = 0x3094;

using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
using CurrentDrawable = unsigned long (*)();
using Geometry = int (*)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

[[maybe_unused]] bool HasWord(const char* list, const char* word) {
  const size_t n = std::strlen(word);
  for (const char* p = std::strstr(list, word); p; p = std::strstr(p + 1, word))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

BackBuffer::~BackBuffer() { Forget(); }

void BackBuffer::Forget() {
  if (_glx) SDL_UnloadObject(_glx);
  if (_x11) SDL_UnloadObject(_x11);
  _glx = _x11 = nullptr;
  _display = _currentDrawable = _copySubBuffer = _geometry = nullptr;
  _bufferW = _bufferH = 0;
  _kept = false;
}

void BackBuffer::Ask(SDL_Renderer* renderer) {
  Forget();
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return;
  // The software renderer draws into the window's surface (or the off-screen one), which SDL
  // keeps from present to present; only a resize makes a new one, and that redraws all.
  if (info.flags & SDL_RENDERER_SOFTWARE) {
    _kept = true;
    return;
  }
  if (!SDL_GL_GetCurrentContext()) return;
  _kept = AskGlx() || AskEgl();
  SDL_ClearError();  // a refusal is no fault of the game's
}

bool BackBuffer::AskGlx() {
#if defined(__linux__) && !defined(__ANDROID__)
  void* gl = SDL_LoadObject("libGL.so.1");
  if (!gl) return false;
  using CurrentContext = void* (*)();
  using CurrentDisplay = void* (*)();
  using QueryContext = int (*)(void*, void*, int, int*);
  using QueryExtensions = const char* (*)(void*, int);
  using ProcAddress = void* (*)(const unsigned char*);
  auto context = reinterpret_cast<CurrentContext>(SDL_LoadFunction(gl, "glXGetCurrentContext"));
  auto display = reinterpret_cast<CurrentDisplay>(SDL_LoadFunction(gl, "glXGetCurrentDisplay"));
  auto queryContext = reinterpret_cast<QueryContext>(SDL_LoadFunction(gl, "glXQueryContext"));
  auto extensions = reinterpret_cast<QueryExtensions>(SDL_LoadFunction(gl, "glXQueryExtensionsString"));
  auto address = reinterpret_cast<ProcAddress>(SDL_LoadFunction(gl, "glXGetProcAddressARB"));
  void* drawable = SDL_LoadFunction(gl, "glXGetCurrentDrawable");
  // No current GLX context: SDL drew through EGL (or another), and these say nothing.
  void* ctx = context && display && queryContext && extensions && address && drawable ? context() : nullptr;
  void* dpy = ctx ? display() : nullptr;
  int screen = 0;
  if (dpy) queryContext(dpy, ctx, GlxScreen, &screen);
  const char* list = dpy ? extensions(dpy, screen) : nullptr;
  void* copy = list && HasWord(list, "GLX_MESA_copy_sub_buffer")
                   ? address(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA"))
                   : nullptr;
  // SDL has loaded Xlib already; without the window's size a copy could reach past the buffer.
  void* x11 = copy ? SDL_LoadObject("libX11.so.6") : nullptr;
  void* geometry = x11 ? SDL_LoadFunction(x11, "XGetGeometry") : nullptr;
  if (!geometry) {
    if (x11) SDL_UnloadObject(x11);
    SDL_UnloadObject(gl);
    return false;
  }
  _glx = gl;
  _x11 = x11;
  _geometry = geometry;
  _display = dpy;
  _currentDrawable = drawable;
  _copySubBuffer = copy;
  return true;
#else
  return false;
#endif
}

bool BackBuffer::AskEgl() {
#if defined(__EMSCRIPTEN__)
  // A page's canvas keeps its drawing buffer when its WebGL context was made with
  // preserveDrawingBuffer; the page makes it so and says it here (app/web).
  return SDL_GetHintBoolean("RIDDLEBOX_CANVAS_KEPT", SDL_FALSE) == SDL_TRUE;
#else
#if defined(__ANDROID__)
  const char* library = "libEGL.so";
#else
  const char* library = "libEGL.so.1";
#endif
  void* egl = SDL_LoadObject(library);
  if (!egl) return false;
  using CurrentContext = void* (*)();
  using CurrentDisplay = void* (*)();
  using CurrentSurface = void* (*)(int32_t);
  using SurfaceAttrib = unsigned (*)(void*, void*, int32_t, int32_t);
  using QuerySurface = unsigned (*)(void*, void*, int32_t, int32_t*);
  auto context = reinterpret_cast<CurrentContext>(SDL_LoadFunction(egl, "eglGetCurrentContext"));
  auto display = reinterpret_cast<CurrentDisplay>(SDL_LoadFunction(egl, "eglGetCurrentDisplay"));
  auto surface = reinterpret_cast<CurrentSurface>(SDL_LoadFunction(egl, "eglGetCurrentSurface"));
  auto attrib = reinterpret_cast<SurfaceAttrib>(SDL_LoadFunction(egl, "eglSurfaceAttrib"));
  auto query = reinterpret_cast<QuerySurface>(SDL_LoadFunction(egl, "eglQuerySurface"));
  bool kept = false;
  // No current EGL context: the GL context is another's, which makes no promise.
  if (context && display && surface && attrib && query && context()) {
    void* d = display();
    void* s = surface(EglDraw);
    int32_t behaviour = 0;
    if (d && s) {
      attrib(d, s, EglSwapBehavior, EglBufferPreserved);  // may refuse: the surface's config decides
      kept = query(d, s, EglSwapBehavior, &behaviour) && behaviour == EglBufferPreserved;
    }
  }
  SDL_UnloadObject(egl);
  return kept;
#endif
}

bool BackBuffer::WindowSize(int& width, int& height) const {
  const unsigned long drawable = reinterpret_cast<CurrentDrawable>(_currentDrawable)();
  unsigned long root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!drawable || !reinterpret_cast<Geometry>(_geometry)(_display, drawable, &root, &x, &y, &w, &h, &border, &depth))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool BackBuffer::Follow(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (!_copySubBuffer || !WindowSize(w, h) || (w == _bufferW && h == _bufferH)) return false;
  // Whatever is queued reaches the old buffer and the window; then the driver sizes the back
  // buffer to the window before the next drawing.
  SDL_RenderPresent(renderer);
  if (_bufferW && !_toldRenewal) {
    _toldRenewal = true;
    Log::Info("BackBuffer: the window changed size; its kept back buffer is made anew at each new size");
  }
  _bufferW = w;
  _bufferH = h;
  return true;
}

void BackBuffer::Present(SDL_Renderer* renderer, const std::vector<SDL_Rect>* drawn, int outputHeight) {
  unsigned long drawable = _copySubBuffer && _bufferW ? reinterpret_cast<CurrentDrawable>(_currentDrawable)() : 0;
  if (!drawable) {
    SDL_RenderPresent(renderer);
    return;
  }
  // The commands reach GL first; the copy flushes them (GL's origin is the bottom left).
  SDL_RenderFlush(renderer);
  auto copy = reinterpret_cast<CopySubBuffer>(_copySubBuffer);
  if (!drawn) {
    copy(_display, drawable, 0, 0, _bufferW, _bufferH);
    return;
  }
  // Held to the buffer: while SDL's idea of the window's size runs ahead, the rest is not there.
  for (const SDL_Rect& r : *drawn) {
    const int x0 = std::max(r.x, 0), y0 = std::max(outputHeight - r.y - r.h, 0);
    const int x1 = std::min(r.x + r.w, _bufferW), y1 = std::min(outputHeight - r.y, _bufferH);
    if (x1 > x0 && y1 > y0) copy(_display, drawable, x0, y0, x1 - x0, y1 - y0);
  }
}

}  // namespace engine
