#include "support/GameRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace test {

GameRun RunGame(const std::string& binary, const std::string& args) {
  GameRun run;
  // A run that hangs (on a FIFO, say) fails the test instead of stopping the suite.
  std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy timeout 120 '" + binary + "' " + args + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace test
