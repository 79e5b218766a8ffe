#include "engine/EngineModules.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIModule.h"

namespace engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRenderTypes();
  RegisterUITypes();
  RegisterPhysicsTypes();
  RegisterAudioTypes();
  RegisterTweenTypes();
}

void InstallEngineModules(Application& app) {
  // The order within a frame step follows this order: the world is drawn before the canvases.
  InstallRender(app);
  InstallUI(app);
  InstallPhysics(app);
  InstallAudio(app);
  InstallTween(app);
  WindowSettings::Install(app);
}

}  // namespace engine
