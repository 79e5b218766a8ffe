#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

/// One picture of the tour: a screen of the build list at a moment, drawn in `frame`.
struct Shot {
  std::string screen;  ///< the scene's name: TitleScene, HomeScene, Level_N
  std::string moment;  ///< "start", or what the scripted input did ("pressed", "settings", "moved")
  int64_t frame = 0;   ///< the frame whose picture it is (as --screenshot counts)
  /// The picture's file name without ".png": screen and moment.
  std::string Name() const { return screen + "-" + moment; }
};

/// A road through every screen of the build list: each at its start and after a scripted input
/// that changes it, from the title through home and every level (each skipped to the next once
/// its pictures are taken). Played once by the player bot headless and kept as a replay file, it
/// lets every renderer draw the same frames from the same input: the game binary with --replay
/// and a --screenshot for each shot, the window and the browser alike.
struct PictureTour {
  /// The seed the tests play it with: level 15's pieces then lie at every quarter turn.
  static constexpr uint64_t TestSeed = 7;
  /// Each frame a sixtieth of a second, as --fixed-dt gives it to every run of the tour.
  static constexpr const char* FrameTime = "0.016666666666666666";

  uint64_t seed = 0;
  int64_t frames = 0;  ///< the frames a replay runs (the last shot and a frame more)
  std::vector<Shot> shots;

  /// Plays the tour with `seed` from no save, writing its input to `replayFile` as --record
  /// does; false with `error` when a screen cannot be reached or has no scripted input.
  static bool Play(uint64_t seed, const std::string& replayFile, PictureTour& tour, std::string& error);
  /// The tour as JSON: {"seed", "frames", "frameTime", "shots": [{"screen", "moment", "frame"}]}.
  std::string ToJson() const;
  static bool FromJson(const std::string& text, PictureTour& tour, std::string& error);
  /// The game's options that replay the tour from no save (its preference file `prefsFile`) and
  /// write each shot to `folder`/NAME.png and its tree dump to NAME.json, without --headless.
  std::vector<std::string> GameOptions(const std::string& replayFile, const std::string& prefsFile,
                                       const std::string& folder) const;
};

}  // namespace pictures
