#include "engine/runtime/EngineModules.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/AssetsModule.h"
#include "engine/runtime/AudioModule.h"
#include "engine/runtime/PhysicsModule.h"
#include "engine/runtime/RenderModule.h"
#include "engine/runtime/TweenModule.h"
#include "engine/runtime/UIModule.h"
#include "engine/runtime/WindowSettings.h"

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
  InstallAssets(app);
  InstallRender(app);
  InstallUI(app);
  InstallPhysics(app);
  InstallAudio(app);
  InstallTween(app);
  WindowSettings::Install(app);
}

}  // namespace engine
