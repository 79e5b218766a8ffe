/*
 * RegisterUITypes and InstallUI have empty bodies, so calling them changes nothing.
 */
#include "engine/ui/UIModule.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"

namespace engine {

void RegisterUITypes() {}
void InstallUI(Application& app) {}

}  // namespace engine
