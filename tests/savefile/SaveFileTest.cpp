// The save file as the real game meets it: the headless binary on a path that is not a regular
// file, on a file with a damaged key, beside another game on the same file, and ended by each
// signal that asks a program to end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferencesFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generous for a sanitizer build on a busy machine; only a game that hangs gets near it.
constexpr std::chrono::seconds Deadline{60};

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::set<std::string> EntriesOf(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

/// The game binary running headless, its output going to a file.
class Game {
 public:
  Game(const std::vector<std::string>& args, const std::string& output) : _output(output) {
    std::vector<std::string> argv = {RIDDLEBOX_BINARY, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::fflush(nullptr);
    _pid = ::fork();
    if (_pid != 0) return;
    int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(126);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    _exit(127);
  }
  ~Game() {
    if (_pid > 0 && !_ended) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
  }
  pid_t Pid() const { return _pid; }
  /// Waits for the end; false (and the game killed) when it does not come within the deadline.
  bool Wait(int& status) {
    for (Clock::time_point end = Clock::now() + Deadline; Clock::now() < end;) {
      pid_t done = ::waitpid(_pid, &status, WNOHANG);
      if (done == _pid) return _ended = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::string Output() const { return ReadFile(_output).value_or(""); }

 private:
  pid_t _pid = -1;
  bool _ended = false;
  std::string _output;
};

/// True once the trace shows the first scene active: the game has booted and opened its store.
bool WaitUntilPlaying(const std::string& trace) {
  for (Clock::time_point end = Clock::now() + Deadline; Clock::now() < end;) {
    std::optional<std::string> text = ReadFile(trace);
    if (text && text->find("\"scene_activated\"") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string Describe(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("killed by ") + ::strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

class SaveFile : public ::testing::Test {
 protected:
  std::string PathIn(const std::string& name) const { return _folder.File(name); }

  test::TempFolder _folder;
  const std::string _dir = _folder.Path();
};

// A FIFO must not block the game (nor stop --frames from ending it), a never-ending file must
// not be read, and a device must not be moved: the game plays on with its store in memory.
TEST_F(SaveFile, APathThatIsNotARegularFileIsLeftAloneAndTheGamePlaysOn) {
  struct Case {
    const char* name;
    std::string path;
  };
  std::vector<Case> cases = {
      {"FIFO", PathIn("fifo.json")},
      {"symlink to /dev/zero", PathIn("zero.json")},
      {"symlink to /dev/null", PathIn("null.json")},
      {"folder", PathIn("folder.json")},
      {"device node", PathIn("device.json")},
  };
  const std::string nodes = PathIn("nodes");
  fs::create_directories(nodes);
  for (Case& c : cases) c.path = nodes + "/" + fs::path(c.path).filename().string();
  ASSERT_EQ(::mkfifo(cases[0].path.c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", cases[1].path);
  fs::create_symlink("/dev/null", cases[2].path);
  fs::create_directories(cases[3].path);
  // The twin of /dev/null; making one needs root.
  if (::mknod(cases[4].path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) cases.pop_back();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct stat before;
    ASSERT_EQ(::lstat(c.path.c_str(), &before), 0);
    const std::set<std::string> entries = EntriesOf(nodes);
    Game game({"--frames", "30", "--prefs", c.path}, PathIn("game.log"));
    int status = 0;
    ASSERT_TRUE(game.Wait(status)) << "the game did not end within " << Deadline.count() << " s";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n" << game.Output();
    EXPECT_NE(game.Output().find("Preferences file " + c.path + " is not a regular file"), std::string::npos)
        << game.Output();
    struct stat after;
    ASSERT_EQ(::lstat(c.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(EntriesOf(nodes), entries) << "something was made or moved beside it";
  }
  struct stat null;
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));
}

// The game's and the engine's own keys are declared: one holding the other kind makes the file
// damaged, kept aside byte for byte before the game's first save, with the key named.
TEST_F(SaveFile, AKnownKeyOfTheOtherKindIsKeptAsideBeforeAnythingIsSaved) {
  struct Case {
    const char* key;
    const char* entry;
    const char* complaint;
  };
  const Case cases[] = {
      {"PassedLevelCount", "{\"text\": \"5\"}", "should hold an int but holds a text"},
      {"Language", "{\"int\": 1}", "should hold a text but holds an int"},
      {"engine.fullscreen", "{\"text\": \"1\"}", "should hold an int but holds a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string path = PathIn(std::string(c.key) + ".json");
    const std::string damaged =
        std::string("{\"version\": 1, \"values\": {\"PassedLevelList\": {\"text\": \"1,2,3,4,5\"}, \"") + c.key +
        "\": " + c.entry + "}}";
    std::ofstream(path, std::ios::binary) << damaged;
    Game game({"--frames", "30", "--prefs", path}, PathIn("game.log"));
    int status = 0;
    ASSERT_TRUE(game.Wait(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n" << game.Output();
    EXPECT_NE(game.Output().find(std::string("\"") + c.key + "\" " + c.complaint), std::string::npos) << game.Output();
    EXPECT_EQ(ReadFile(path + ".corrupt"), damaged) << "the damaged file is not kept as it was";
    std::optional<std::string> now = ReadFile(path);
    ASSERT_TRUE(now.has_value()) << "the game saved nothing at its end";
    EXPECT_TRUE(engine::PreferencesFile::Parse(*now).ok);
  }
}

// The first game holds the file for its whole run; a second one says so in one line, plays its
// frames and ends without writing the file, which the first writes when it ends.
TEST_F(SaveFile, ASecondGameOnTheFileSaysSoAndDoesNotWriteIt) {
  const std::string path = PathIn("prefs/prefs.json");
  Game first({"--prefs", path, "--trace", PathIn("first.jsonl")}, PathIn("first.log"));
  ASSERT_TRUE(WaitUntilPlaying(PathIn("first.jsonl"))) << first.Output();

  Game second({"--frames", "30", "--prefs", path}, PathIn("second.log"));
  int status = 0;
  ASSERT_TRUE(second.Wait(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n" << second.Output();
  const std::string line = "Preferences file " + path + " is in use by another game (process " +
                           std::to_string(first.Pid()) + "); this game plays on without saving";
  EXPECT_NE(second.Output().find(line), std::string::npos) << second.Output();
  EXPECT_FALSE(fs::exists(path)) << "the second game wrote the file";

  ASSERT_EQ(::kill(first.Pid(), SIGTERM), 0);
  ASSERT_TRUE(first.Wait(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n" << first.Output();
  std::optional<std::string> saved = ReadFile(path);
  ASSERT_TRUE(saved.has_value()) << "the first game did not save at its end";
  EXPECT_TRUE(engine::PreferencesFile::Parse(*saved).ok);
}

// Each signal that asks a program to end ends the game through its final flush, headless too.
TEST_F(SaveFile, EverySignalThatEndsTheGameSavesFirst) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(::strsignal(signal));
    const std::string name = std::to_string(signal);
    const std::string path = PathIn(name + "/prefs.json"), trace = PathIn(name + ".jsonl");
    Game game({"--prefs", path, "--trace", trace}, PathIn(name + ".log"));
    ASSERT_TRUE(WaitUntilPlaying(trace)) << game.Output();
    ASSERT_EQ(::kill(game.Pid(), signal), 0);
    int status = 0;
    ASSERT_TRUE(game.Wait(status)) << "the game did not end on the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n" << game.Output();
    std::optional<std::string> saved = ReadFile(path);
    ASSERT_TRUE(saved.has_value()) << "the game did not save at its end";
    EXPECT_TRUE(engine::PreferencesFile::Parse(*saved).ok);
  }
}

}  // namespace
