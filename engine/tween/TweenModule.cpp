/*
 * Both functions are empty: no type registered, no frame step added.
 */
#include "engine/tween/TweenModule.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"

namespace engine {

void RegisterTweenTypes() {}
void InstallTween(Application& app) {}

}  // namespace engine
