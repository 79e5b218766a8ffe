#pragma once
#include <string>

namespace engine {

/// The --dump-tree document: every loaded scene and the persistent objects with their active
/// flags, components, screen rectangles, sprites and texts (see docs/automation.md).
class TreeDump {
 public:
  static std::string Build();
  static bool Write(const std::string& path, std::string& error);
};

}  // namespace engine
