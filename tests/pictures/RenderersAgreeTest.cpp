// Every screen of the build list, at its start and after a scripted input, drawn by SDL's software
// renderer (the headless game, as every screenshot is taken) and by OpenGL in a window on a
// virtual X display of the test's own (Mesa), from one replay: the two pictures of each shot must
// agree within what filtering and edge placement explain (PictureDiff). The browser's WebGL is
// held to the same pictures in tests/web/pictures.test.mjs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/PictureTour.h"
#include "pictures/TourComparison.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using pictures::PictureTour;

bool OnPath(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += " '" + w + "'";
  return out;
}

/// A command's exit code and output (stdout and stderr).
test::GameRun RunCommand(const std::string& command) {
  test::GameRun run;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

/// An X server of the test's own (Xvfb picks a free display); stopped with the test.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      // Kept alive between clients, so the pointer stays where it is put.
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (_pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) _name = ":" + number;
  }
  ~VirtualDisplay() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    ::waitpid(_pid, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  /// ":N", or empty when the server did not start.
  const std::string& Name() const { return _name; }

 private:
  pid_t _pid = -1;
  std::string _name;
};

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Pictures, SoftwareAndOpenGLDrawEveryScreenAlike) {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!OnPath(tool)) {
      if (std::getenv("CI")) FAIL() << tool << " is not installed (scripts/deps installs it)";
      GTEST_SKIP() << tool << " is not installed (scripts/deps installs it)";
    }
  test::TempFolder folder;
  PictureTour tour;
  std::string error;
  ASSERT_TRUE(PictureTour::Play(PictureTour::TestSeed, folder.File("tour.jsonl"), tour, error)) << error;
  struct Side {
    const char* name;
    std::string folder, trace;
  };
  Side software{"the software renderer", folder.File("software"), folder.File("software.trace")};
  Side window{"OpenGL", folder.File("opengl"), folder.File("opengl.trace")};
  auto options = [&](const Side& side) {
    fs::create_directories(side.folder);
    std::vector<std::string> o = tour.GameOptions(folder.File("tour.jsonl"), side.folder + "/prefs.json", side.folder);
    o.insert(o.end(), {"--trace", side.trace});
    return Quoted(o);
  };

  test::GameRun headless = test::RunGame(RIDDLEBOX_BINARY, "--headless" + options(software));
  ASSERT_EQ(headless.exitCode, 0) << headless.output;

  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  const std::string env = "env -u SDL_VIDEODRIVER DISPLAY=" + display.Name() + " SDL_AUDIODRIVER=dummy ";
  // The pointer away from the window, which opens in the middle of the screen: an X pointer
  // over it is a mouse move the headless run does not have.
  test::GameRun pointer = RunCommand(env + "xdotool mousemove 0 0");
  ASSERT_EQ(pointer.exitCode, 0) << pointer.output;
  test::GameRun drawn = RunCommand(env + "timeout 300 '" PICTURE_TOOL "' window" + options(window));
  ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
  ASSERT_EQ(drawn.output.find("drawn by software"), std::string::npos)
      << "the window fell back to SDL's software renderer: no OpenGL driver (Mesa) on the display\n"
      << drawn.output;

  // The same game, or the pictures could not be compared: the trace line by line.
  const std::vector<std::string> a = Lines(software.trace), b = Lines(window.trace);
  ASSERT_GT(a.size(), 50u);
  for (size_t i = 0; i < a.size() || i < b.size(); ++i)
    ASSERT_EQ(i < a.size() ? a[i] : "(the end)", i < b.size() ? b[i] : "(the end)")
        << "the window played another game than the headless run, from trace line " << i + 1;

  pictures::TourComparison result =
      pictures::TourComparison::Run(tour, software.folder, software.name, window.folder, window.name);
  for (const std::string& line : result.figures) std::printf("  %s\n", line.c_str());
  for (const std::string& line : result.failures) ADD_FAILURE() << line;
  RecordProperty("shots", static_cast<int>(tour.shots.size()));
}

}  // namespace
