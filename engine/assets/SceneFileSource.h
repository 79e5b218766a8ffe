#pragma once
#include "engine/core/SceneSource.h"

namespace engine {

/// Scenes from the files under the asset root, read by the SceneReader.
class SceneFileSource : public SceneSource {
 public:
  bool ReadBuildList(const std::string& path, std::vector<std::string>& out, std::string& error) override;
  bool BuildScene(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots) override;
};

}  // namespace engine
