#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/EdgeInsets.h"

namespace engine {

/// How a run is set up; filled from the command line by the app.
struct AppConfig {
  /// Something to write at the end of a frame: a tree dump or a screenshot.
  struct FrameFile {
    /// The frame at whose end it is written.
    int64_t frame = 0;
    /// Where it goes.
    std::string file;
  };

  /// No window, no sound device; frames are drawn only with headlessDraw.
  bool headless = false;
  int64_t frames = -1;            ///< quit after this many frames; -1 runs until quit
  double fixedDt = -1;            ///< frame time in seconds; headless defaults to 1/60
  int width = 540, height = 960;  ///< the screen (a window, or headless the picture) in pixels
  /// Space kept clear at the screen's edges, in its pixels (--safe-area); a platform that knows
  /// its own may replace it.
  EdgeInsets safeArea;
  std::string prefsFile;  ///< empty: the user's data folder; its folder is made at boot
  std::string gotoScene;  ///< a scene path or Level_N, switched to once the first scene is active
  /// The --replay, --record and --trace files (docs/automation.md); empty for none.
  std::string replayFile, recordFile, traceFile;
  /// Each written at the end of its frame (several may share one); a frame the run never
  /// reaches makes the exit code 3.
  std::vector<FrameFile> dumpTrees, screenshots;
  /// The random generators' seed (--seed); without one each run draws its own.
  std::optional<uint64_t> seed;
  /// The languages the device asks for, most wanted first (--device-languages); unset: what the
  /// backend reads from the system (none headless).
  std::optional<std::vector<std::string>> deviceLanguages;
  /// Draw frames headless too (screenshots need it; benchmarks measure it).
  bool headlessDraw = false;
};

}  // namespace engine
