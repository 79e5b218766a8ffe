#pragma once

namespace engine {

/// Space kept clear at each edge of a rectangle: a notch, rounded corners, system bars.
struct EdgeInsets {
  /// Pixels kept clear at each edge.
  float top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const EdgeInsets&) const = default;
};

}  // namespace engine
