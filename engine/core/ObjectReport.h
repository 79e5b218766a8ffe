#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

/// What a component tells the tree dump about what it shows: its screen rectangle (screen
/// points), the sprite's asset path, the text.
struct ObjectReport {
  std::optional<Rect> rect;
  std::string sprite;
  std::optional<std::string> text;
};

}  // namespace engine
