#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
// The page's SDL is built without joysticks (docs/web.md) and a browser's gamepads take no rumble
// through SDL: a page has nothing to rumble, and says nothing of it.
#if !defined(__EMSCRIPTEN__)
namespace {

// Kept open: closing a controller stops its rumble at once.
SDL_GameController* controller = nullptr;
bool unavailable = false;

bool EnsureControllerSubsystem() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  controller = nullptr;  // anything opened earlier went with an SDL_Quit
  if (unavailable) return false;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    unavailable = true;
    Log::Info(std::string("Haptics: no game controllers: ") + SDL_GetError());
    return false;
  }
  return true;
}

SDL_GameController* ConnectedController() {
  if (controller && SDL_GameControllerGetAttached(controller)) return controller;
  if (controller) SDL_GameControllerClose(controller);
  controller = nullptr;
  for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
    if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
  return controller;
}

}  // namespace

#endif

void Haptics::Rumble(int milliseconds) {
#if defined(__EMSCRIPTEN__)
  (void)milliseconds;
#else
  if (milliseconds <= 0 || !EnsureControllerSubsystem()) return;
  SDL_GameController* pad = ConnectedController();
  // A controller without motors refuses; that is no error worth a line.
  if (pad) SDL_GameControllerRumble(pad, 0x4000, 0xC000, static_cast<Uint32>(milliseconds));
#endif
}

}  // namespace engine
