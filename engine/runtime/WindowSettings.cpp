/*
 * Runs fullscreen from a single Input step: the first run applies the stored choice, and every run
 * then checks the toggle keys.
 */
#include "engine/runtime/WindowSettings.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/platform/Backend.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Application.h"

namespace engine {

void WindowSettings::Install(Application& app) {
  Preferences::Shared().Declare(FullscreenKey, PreferenceKind::Int);
  Application* self = &app;
  // Shared, so copies of the step's lambda see the same flag and the restore happens once.
  auto restored = std::make_shared<bool>(false);
  app.AddStep(FrameStep::Input, [self, restored] {
    Backend& backend = self->GetBackend();
    if (!*restored) {
      // The store is open from the first frame on: bring back the last choice.
      *restored = true;
      if (Preferences::Shared().Int(FullscreenKey, 0) == 1) backend.SetFullscreen(true);
    }
    if (!Input::KeyPressed("f11") && !Input::KeyPressed("alt+enter")) return;
    // Flips the backend's actual state, not the stored preference, which may differ.
    bool on = !backend.IsFullscreen();
    backend.SetFullscreen(on);
    Preferences::Shared().SetInt(FullscreenKey, on ? 1 : 0);
    Preferences::Shared().Flush();
  });
}

}  // namespace engine
