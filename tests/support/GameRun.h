#pragma once
#include <string>

namespace test {

/// How a run of the game binary ended.
struct GameRun {
  int exitCode = -1;   ///< -1 when it did not exit by itself
  std::string output;  ///< stdout and stderr
};

/// Runs the game binary with `args` (shell words; quote paths) on SDL's dummy video and audio
/// drivers, as automation and CI do, and waits for it: at most two minutes, then it is killed.
GameRun RunGame(const std::string& binary, const std::string& args);

}  // namespace test
