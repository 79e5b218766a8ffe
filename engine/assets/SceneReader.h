#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// Reads scene (.scene) and prefab (.prefab) files into object trees.
/// Reading never crashes: a fault gives one error line naming the file, the object path and the
/// field, and the build is refused. A missing asset gives one error line and a placeholder.
class SceneReader {
 public:
  /// Reads {"scenes": [paths...]}.
  static bool ReadBuildList(const std::string& path, std::vector<std::string>& out, std::string& error);
  /// Builds the root objects of a scene file; no hook runs. False when refused.
  static bool BuildScene(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots);
  /// Builds the object tree of a prefab file; nullptr when refused.
  static std::unique_ptr<SceneObject> BuildPrefab(const std::string& path);
  /// Forgets parsed prefab files (they are kept after the first use).
  static void ClearCache();
  /// Errors of the last build (also logged); for tests and the scene checker.
  static const std::vector<std::string>& LastErrors();
};

}  // namespace engine
