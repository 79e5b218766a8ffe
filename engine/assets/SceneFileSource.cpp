/*
 * Lets code that knows only the SceneSource interface load build lists and scenes from files, by
 * passing both calls on to SceneReader unchanged.
 */
#include "engine/assets/SceneFileSource.h"

#include "engine/assets/SceneReader.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool SceneFileSource::ReadBuildList(const std::string& path, std::vector<std::string>& out, std::string& error) {
  return SceneReader::ReadBuildList(path, out, error);
}

bool SceneFileSource::BuildScene(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots) {
  return SceneReader::BuildScene(path, roots);
}

}  // namespace engine
