#pragma once
#include <vector>

namespace test {

/// The level numbers of the build list (Assets/build.json), in its order, read from the file
/// itself: test suites are instantiated before any game boots.
std::vector<int> BuildLevels();

}  // namespace test
