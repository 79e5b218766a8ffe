#pragma once
#include <string>

#include "engine/core/ObjectReport.h"

namespace engine {

class SceneObject;

/// The --dump-tree document: every loaded scene and the persistent objects with their active
/// flags, components, screen rectangles, sprites and texts (see docs/automation.md).
class TreeDump {
 public:
  /// What the dump shows of one object: the reports of its components (those not being
  /// destroyed), a world box turned into its screen rectangle through the main camera.
  static ObjectReport ReportOf(const SceneObject& object);
  /// The tree dump of every loaded scene and the persistent objects, as JSON text
  /// (docs/automation.md); any time between frames.
  static std::string Build();
  /// Writes Build() to `path`; false with a message naming the path and the reason.
  static bool Write(const std::string& path, std::string& error);
};

}  // namespace engine
