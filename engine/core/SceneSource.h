#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// Where the SceneManager gets its build list and the objects of a scene path. Core knows no
/// file format; the assets module's reader is the one the game runs with (installed at start-up).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  /// The scene paths of the build, in order; false with a message in `error` when there are none.
  virtual bool ReadBuildList(const std::string& path, std::vector<std::string>& out, std::string& error) = 0;
  /// Builds the root objects of a scene; no hook runs. False, with the reasons logged, when refused.
  virtual bool BuildScene(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots) = 0;
};

}  // namespace engine
