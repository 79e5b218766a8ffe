#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"

int main(int argc, char** argv) {
  // A trace or record piped to a reader that went away is a failed write to report, not a
  // silent death by SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args)
    if (a == "--help" || a == "-h" || a == "--version") {
      std::fputs(a == "--version" ? app::Version() : app::Usage(), stdout);
      return 0;
    }
  engine::AppConfig config;
  std::string error;
  if (!app::ParseCommandLine(args, config, error)) {
    std::fprintf(stderr, "riddlebox: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  return app::RunGame(config, argc > 0 ? argv[0] : nullptr);
}
