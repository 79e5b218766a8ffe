/*
 * Gives the SceneManager singleton a new SceneFileSource, which it then owns; `app` is unused.
 */
#include "engine/runtime/AssetsModule.h"

#include <memory>

#include "engine/assets/SceneFileSource.h"
#include "engine/core/SceneManager.h"

namespace engine {

void InstallAssets(Application& app) { SceneManager::Get().SetSource(std::make_unique<SceneFileSource>()); }

}  // namespace engine
