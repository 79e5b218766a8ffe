// A player's progress must survive the game being killed at any moment, flush or not. A child
// process saves a counter in a loop and reports each finished flush through a pipe; the test
// kills it with SIGKILL at random moments and reads the file back as the next start would.
//   RIDDLEBOX_SAVESAFETY_SEED=N  repeat a run (the seed is printed at the start)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace {
namespace fs = std::filesystem;

constexpr int Kills = 200;
// Up to this long after the child is ready: some kills land before its first save, most in the
// middle of the loop, many of those inside a flush.
constexpr int MaxLifeMicroseconds = 25000;

/// A text that changes with every save, long enough that writing it takes more than one call's
/// worth of time; a file mixing two saves shows up as a counter and a note that disagree.
std::string NoteFor(int32_t n) {
  std::string note = "save " + std::to_string(n) + ":";
  while (note.size() < 8192) note += " " + std::to_string(n);
  return note;
}

/// The child: saves forever, reporting each finished flush. Never returns.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
  engine::Log::SetQuiet(true);
  engine::Preferences& prefs = engine::Preferences::Shared();
  prefs.Open(path);
  int32_t n = prefs.Int("Counter", 0);
  // Ready: the kill clock starts now, so a slow start (sanitizers) does not eat the window.
  if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
  for (;;) {
    ++n;
    prefs.SetInt("Counter", n);
    prefs.SetText("Note", NoteFor(n));
    if (!prefs.Flush()) _exit(3);
    if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
  }
}

/// Reads every report left in the pipe; the last one is the newest finished flush.
bool LastReport(int fd, int32_t& last) {
  int32_t n = 0;
  for (;;) {
    ssize_t got = ::read(fd, &n, sizeof n);
    if (got == static_cast<ssize_t>(sizeof n)) {
      last = n;
    } else if (got == 0) {
      return true;
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return false;  // reports are written whole (4 bytes, under PIPE_BUF), so a torn one is a fault
    }
  }
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "savesafety-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    if (!_path.empty()) fs::remove_all(_path, error);
  }
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

TEST(SaveSafety, KilledAtRandomMomentsKeepsTheLastFinishedFlush) {
  TempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder.Path() + "/prefs.json";
  const char* seedText = std::getenv("RIDDLEBOX_SAVESAFETY_SEED");
  const uint32_t seed = seedText && *seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10))
                                              : std::random_device{}();
  std::printf("savesafety: %d kills, seed %u (repeat with RIDDLEBOX_SAVESAFETY_SEED=%u)\n", Kills, seed, seed);
  std::fflush(stdout);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> life(0, MaxLifeMicroseconds);

  int32_t reported = 0;  // the newest flush any child finished and reported
  int midFlush = 0;      // kills that left a temporary file behind: inside a flush
  int beforeFirst = 0;   // kills before the child finished a flush
  for (int kill = 1; kill <= Kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + " of " + std::to_string(Kills) + ", seed " + std::to_string(seed));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::fflush(nullptr);  // nothing buffered may be written twice
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(path, fds[1]);
    }
    ::close(fds[1]);
    int32_t ready = -1;
    ASSERT_EQ(::read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready)) << "the child did not start";
    ASSERT_EQ(ready, reported) << "the child did not read the counter the last check saw";
    std::this_thread::sleep_for(std::chrono::microseconds(life(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving child ended by itself (exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    const int32_t before = reported;
    ASSERT_TRUE(LastReport(fds[0], reported)) << "a report in the pipe was torn";
    ::close(fds[0]);
    if (reported == before) ++beforeFirst;
    if (fs::exists(path + ".tmp")) ++midFlush;

    // What the next start reads: a fresh store on the same file.
    engine::Log::Capture log;
    engine::Preferences prefs;
    prefs.Open(path);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    ASSERT_FALSE(fs::exists(path + ".corrupt")) << "the preference file was unreadable after the kill";
    const int32_t stored = prefs.Int("Counter", 0);
    // The child may have finished one more flush and been killed before it could report it.
    ASSERT_GE(stored, reported) << "a flush the child had finished was lost";
    ASSERT_LE(stored, reported + 1) << "the file holds a counter no child ever saved";
    if (stored > 0) {
      ASSERT_EQ(prefs.Text("Note"), NoteFor(stored)) << "the file mixes two saves";
    }
    reported = stored;  // the next child goes on from what is on disk
  }
  std::printf("savesafety: counter at %d after %d kills; %d inside a flush, %d before the first flush\n", reported, Kills,
              midFlush, beforeFirst);
  RecordProperty("insideFlush", midFlush);
  EXPECT_GT(reported, 0) << "no child ever finished a flush";
}

}  // namespace
