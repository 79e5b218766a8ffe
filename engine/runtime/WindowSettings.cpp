#include "engine/runtime/WindowSettings.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Backend.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Application.h"

namespace engine {
namespace {

// Frames a restored full screen must last before it is remembered again.
constexpr int RestoreProofFrames = 30;

}  // namespace

void WindowSettings::Install(Application& app) {
  Preferences::Shared().Declare(FullscreenKey, PreferenceKind::Int);
  Application* self = &app;
  struct State {
    bool restored = false;
    int proofFrames = 0;  // a restored full screen still to be proved; 0 when none
  };
  auto state = std::make_shared<State>();
  app.AddStep(FrameStep::Input, [self, state] {
    Backend& backend = self->GetBackend();
    Preferences& prefs = Preferences::Shared();
    if (!state->restored) {
      // The store is open from the first frame on: bring back the last choice. It is tried with
      // the choice forgotten, so that a full screen that ends the game is not tried again at
      // every later start; it is remembered again once it has lasted.
      state->restored = true;
      if (prefs.Int(FullscreenKey, 0) == 1) {
        prefs.SetInt(FullscreenKey, 0);
        prefs.Flush();
        backend.SetFullscreen(true);
        state->proofFrames = RestoreProofFrames;
      }
    } else if (state->proofFrames > 0 && --state->proofFrames == 0) {
      if (backend.IsFullscreen()) {
        prefs.SetInt(FullscreenKey, 1);
        prefs.Flush();
      } else {
        Log::Warning("WindowSettings: the saved full screen could not be entered; the game goes on in a window");
      }
    }
    if (!Input::KeyPressed("f11") && !Input::KeyPressed("alt+enter")) return;
    state->proofFrames = 0;  // the player's own choice is remembered at once
    bool on = !backend.IsFullscreen();
    backend.SetFullscreen(on);
    prefs.SetInt(FullscreenKey, on ? 1 : 0);
    prefs.Flush();
  });
}

}  // namespace engine
