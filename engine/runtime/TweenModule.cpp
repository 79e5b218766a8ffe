#include "engine/runtime/TweenModule.h"

#include "engine/core/Time.h"
#include "engine/runtime/Application.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Tweens are made from code only; there is no component to register.
void RegisterTweenTypes() {}

void InstallTween(Application& app) {
  // A new app starts with no tweens left over from a previous one.
  TweenManager::Get().Reset();
  app.AddStep(FrameStep::Tweens, [] { TweenManager::Get().Advance(Time::FrameTime()); });
  app.AddStep(FrameStep::Shutdown, [] { TweenManager::Get().Reset(); });
}

}  // namespace engine
