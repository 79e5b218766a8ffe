#include "engine/platform/sdl/XServerFaults.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define RIDDLEBOX_XLIB 1
#endif

namespace engine {

#if defined(RIDDLEBOX_XLIB)
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using LostHandler = int (*)(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetLostHandler = LostHandler (*)(LostHandler);
using ErrorText = int (*)(Display*, int, char*, int);

// One fault a frame would fill the log: the first few say enough.
constexpr int LoggedRefusals = 3;

struct Handlers {
  // Doubles as the installed flag: it is set only once both setters are found.
  void* library = nullptr;  // libX11, which SDL has loaded already
  SetErrorHandler setError = nullptr;
  SetLostHandler setLost = nullptr;
  ErrorText errorText = nullptr;
  ErrorHandler previousError = nullptr;
  LostHandler previousLost = nullptr;
  int refusals = 0;
  int logged = 0;
};
Handlers handlers;

// Each refusal is counted, but only the first three are logged: after five, `refusals` is 5 and
// `logged` is 3, the third line saying that no more follow.
int OnRefusal(Display* display, XErrorEvent* e) {
  ++handlers.refusals;
  if (handlers.logged >= LoggedRefusals) return 0;
  ++handlers.logged;
  char text[160] = "";
  if (handlers.errorText) handlers.errorText(display, e->error_code, text, sizeof text);
  Log::Error(std::string("XServerFaults: the X server refused a request (") + text + ", request " +
             std::to_string(e->request_code) + "." + std::to_string(e->minor_code) + "); the game goes on" +
             (handlers.logged == LoggedRefusals ? "; further refusals are not logged" : ""));
  // Xlib ignores this value; returning at all is what lets the process continue.
  return 0;
}

int OnLost(Display*) {
  Log::Error("XServerFaults: the connection to the X server is lost; saving before the game ends");
  Preferences::Shared().Flush();
  return 0;
}

}  // namespace

void XServerFaults::Install() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // A second Install() must stop here, or OnRefusal would be saved as its own predecessor and
  // Remove() could not restore the original.
  if (handlers.library || !driver || SDL_strcmp(driver, "x11") != 0) return;
  void* library = SDL_LoadObject("libX11.so.6");
  if (!library) return;
  handlers.setError = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(library, "XSetErrorHandler"));
  handlers.setLost = reinterpret_cast<SetLostHandler>(SDL_LoadFunction(library, "XSetIOErrorHandler"));
  handlers.errorText = reinterpret_cast<ErrorText>(SDL_LoadFunction(library, "XGetErrorText"));
  // XGetErrorText is optional: without it the log line has an empty description.
  if (!handlers.setError || !handlers.setLost) {
    SDL_UnloadObject(library);
    handlers = {};
    SDL_ClearError();
    return;
  }
  handlers.library = library;
  handlers.previousError = handlers.setError(OnRefusal);
  handlers.previousLost = handlers.setLost(OnLost);
}

void XServerFaults::Remove() {
  if (!handlers.library) return;
  // Restore before unloading, since the setters live in that library.
  handlers.setError(handlers.previousError);
  handlers.setLost(handlers.previousLost);
  SDL_UnloadObject(handlers.library);
  // Also drops refusals not yet taken and allows a new Install(), with a fresh log allowance.
  handlers = {};
}

int XServerFaults::TakeRefusals() {
  const int n = handlers.refusals;
  // `logged` stays, so taking the count does not reopen the log.
  handlers.refusals = 0;
  return n;
}

#else

void XServerFaults::Install() {}
void XServerFaults::Remove() {}
int XServerFaults::TakeRefusals() { return 0; }

#endif

}  // namespace engine
