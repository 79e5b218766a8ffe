#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// Reads scene (.scene) and template (.template) files into object trees.
/// Reading never crashes: a fault gives one error line naming the file, the object path and the
/// field, and the build is refused. A missing asset gives one error line and a placeholder.
/// Only regular files are read (a FIFO or device is refused without blocking), none larger
/// than MaxFileBytes; nesting beyond the limits below and numbers that are not finite as a
/// float are refused.
class SceneReader {
 public:
  /// The largest scene, template or build-list file read; real scenes are tens of kilobytes.
  static constexpr int64_t MaxFileBytes = 8 * 1024 * 1024;
  /// How deep objects may nest through "children" (placed templates included); real scenes
  /// nest fewer than ten.
  static constexpr int MaxObjectDepth = 64;
  /// How deep a field's or transform's value may nest; real values nest two levels at most.
  static constexpr int MaxValueDepth = 16;

  /// Reads {"scenes": [paths...]}.
  static bool ReadBuildList(const std::string& path, std::vector<std::string>& out, std::string& error);
  /// Builds the root objects of a scene file; no hook runs. False when refused.
  static bool BuildScene(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots);
  /// Builds the object tree of a template file; nullptr when refused.
  static std::unique_ptr<SceneObject> BuildTemplate(const std::string& path);
  /// BuildScene and BuildTemplate on text already read; `name` stands for the file in error lines
  /// (templates it names are read from files). For fuzzing and tools; the text is not cached.
  static bool BuildSceneText(const std::string& name, const std::string& text,
                             std::vector<std::unique_ptr<SceneObject>>& roots);
  static std::unique_ptr<SceneObject> BuildTemplateText(const std::string& name, const std::string& text);
  /// Forgets parsed template files (they are kept after the first use).
  static void ClearCache();
  /// Errors of the last build (also logged); for tests and the scene checker.
  static const std::vector<std::string>& LastErrors();
};

}  // namespace engine
