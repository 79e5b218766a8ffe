/*
 * Both functions here have empty bodies, so calling them changes nothing.
 */
#include "engine/render/RenderModule.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"

namespace engine {

void RegisterRenderTypes() {}
void InstallRender(Application& app) {}

}  // namespace engine
