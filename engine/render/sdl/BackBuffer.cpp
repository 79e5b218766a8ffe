#include "engine/render/sdl/BackBuffer.h"

#include <SDL.h>

#include <cstdint>

namespace engine {
namespace {

// EGL's own numbers, so that no EGL header is needed: SDL has loaded the library already.
constexpr int32_t EglDraw = 0x3059;
constexpr int32_t EglSwapBehavior = 0x3093;
constexpr int32_t EglBufferPreserved = 0x3094;

bool AskEgl() {
#if defined(__EMSCRIPTEN__)
  return false;  // a browser's canvas says so through its WebGL context, not through EGL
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
  // No current EGL context: the GL context is GLX's (or another's), which makes no promise.
  if (context && display && surface && attrib && query && context()) {
    void* d = display();
    void* s = surface(EglDraw);
    int32_t behaviour = 0;
    if (d && s) {
      attrib(d, s, EglSwapBehavior, EglBufferPreserved);  // may refuse: the config decides
      kept = query(d, s, EglSwapBehavior, &behaviour) && behaviour == EglBufferPreserved;
    }
  }
  SDL_UnloadObject(egl);
  SDL_ClearError();  // a refused attribute is no fault of the game's
  return kept;
#endif
}

}  // namespace

bool BackBuffer::AskToKeep(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  // The software renderer draws into the window's surface (or the off-screen one), which SDL
  // keeps from present to present; only a resize makes a new one, and that redraws all.
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!SDL_GL_GetCurrentContext()) return false;
  return AskEgl();
}

}  // namespace engine
