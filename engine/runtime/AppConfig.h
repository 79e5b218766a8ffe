#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/EdgeInsets.h"

namespace engine {

/// How a run is set up; filled from the command line by the app.
struct AppConfig {
  bool headless = false;
  int64_t frames = -1;            ///< quit after this many frames; -1 runs until quit
  double fixedDt = -1;            ///< frame time in seconds; headless defaults to 1/60
  int width = 540, height = 960;  ///< the screen (a window, or headless the picture) in pixels
  /// Space kept clear at the screen's edges, in its pixels (--safe-area); a platform that knows
  /// its own may replace it.
  EdgeInsets safeArea;
  std::string prefsFile;  ///< empty: the user's data folder
  std::string gotoScene;  ///< a scene path or Level_N, switched to once the first scene is active
  std::string replayFile, recordFile, traceFile;
  int64_t dumpTreeFrame = -1;
  std::string dumpTreeFile;
  int64_t screenshotFrame = -1;
  std::string screenshotFile;
  std::optional<uint64_t> seed;
  /// Draw frames headless too (screenshots need it; benchmarks measure it).
  bool headlessDraw = false;
};

}  // namespace engine
