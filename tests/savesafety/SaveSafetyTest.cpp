// A player's progress must survive the game being killed at any moment, flush or not. A child
// process saves a counter in a loop and reports each finished flush through a pipe; the test
// kills it with SIGKILL at random moments and reads the file back as the next start would.
// Then two such games share one file, killed at random moments, while a third process reads
// the file all the time.
//   RIDDLEBOX_SAVESAFETY_SEED=N    repeat a run (the seed is printed at the start); CI's are fixed
//   RIDDLEBOX_SAVESAFETY_TRIALS=N  rounds of the two games (CI runs 50)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"
#include "support/TempFolder.h"
#include "support/TestSeed.h"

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

/// The temporary files of a save beside `path` (`<name>.tmp`, `<name>.<pid>-<hex>.tmp`).
int TemporariesBeside(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  int found = 0;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(path).parent_path(), error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (entry.rfind(name + ".", 0) == 0 && entry.size() > name.size() + 4 &&
        entry.compare(entry.size() - 4, 4, ".tmp") == 0)
      ++found;
  }
  return found;
}

// The kill test's seed in CI (CI set in the environment), so that CI cannot fail on one nobody
// chose; elsewhere every run of it draws its own.
constexpr uint32_t CiSeed = 1;

constexpr const char* BadSeed = "RIDDLEBOX_SAVESAFETY_SEED must be a whole number from 0 to 4294967295";

TEST(SaveSafety, KilledAtRandomMomentsKeepsTheLastFinishedFlush) {
  test::TempFolder folder;
  const std::string path = folder.Path() + "/prefs.json";
  engine::Log::SetQuiet(true);  // the starts' lines reach the captures
  const std::optional<uint32_t> chosen =
      test::SeedFromEnvironment("RIDDLEBOX_SAVESAFETY_SEED", test::InCi() ? CiSeed : std::random_device{}());
  ASSERT_TRUE(chosen) << BadSeed;
  const uint32_t seed = *chosen;
  std::printf("savesafety: %d kills, seed %u (repeat with RIDDLEBOX_SAVESAFETY_SEED=%u)\n", Kills, seed, seed);
  std::fflush(stdout);
  engine::RandomStream rng(seed);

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
    std::this_thread::sleep_for(std::chrono::microseconds(rng.Int(0, MaxLifeMicroseconds + 1)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving child ended by itself (exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    const int32_t before = reported;
    ASSERT_TRUE(LastReport(fds[0], reported)) << "a report in the pipe was torn";
    ::close(fds[0]);
    if (reported == before) ++beforeFirst;
    if (TemporariesBeside(path) > 0) ++midFlush;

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
  std::printf("savesafety: counter at %d after %d kills; %d inside a flush, %d before the first flush\n", reported,
              Kills, midFlush, beforeFirst);
  RecordProperty("insideFlush", midFlush);
  EXPECT_GT(reported, 0) << "no child ever finished a flush";
}

/// What a game tells the test once its store is open.
struct Ready {
  int32_t counter;  // what its start read
  int32_t writes;   // 1 when it holds the file
  int32_t damaged;  // warnings that the file could not be read
};

/// A game on a shared file: opens it, says what it found, then saves forever as SaveForever()
/// does, reporting each flush meant to reach the file: n when it did, -n when it failed. Like the
/// game, it plays on after a failed flush. Never returns.
[[noreturn]] void PlayForever(const std::string& path, int reportFd) {
  engine::Log::SetQuiet(true);
  engine::Log::Capture log;
  engine::Preferences prefs;
  prefs.Declare("Counter", engine::PreferenceKind::Int);
  prefs.Declare("Note", engine::PreferenceKind::Text);
  prefs.Open(path);
  Ready ready{prefs.Int("Counter", 0), prefs.WritesFile() ? 1 : 0,
              log.Count(engine::LogLevel::Warning, "could not be read")};
  if (::write(reportFd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) _exit(4);
  int32_t n = ready.counter;
  for (;;) {
    ++n;
    prefs.SetInt("Counter", n);
    prefs.SetText("Note", NoteFor(n));
    const bool saved = prefs.Flush();
    if (!prefs.WritesFile()) {
      ::usleep(200);  // a game that only plays: no need to spin
      continue;
    }
    const int32_t report = saved ? n : -n;
    if (::write(reportFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(4);
  }
}

/// Reads every report of a PlayForever() game: the newest finished flush and the failed ones.
bool ReadReports(int fd, int32_t& finished, int& failed) {
  int32_t n = 0;
  for (;;) {
    ssize_t got = ::read(fd, &n, sizeof n);
    if (got == static_cast<ssize_t>(sizeof n)) {
      if (n > 0)
        finished = std::max(finished, n);
      else
        ++failed;
    } else if (got == 0) {
      return true;
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
}

/// Reads the file as fast as it can until `stopFd` closes, checking that every read is a whole
/// save; then writes {reads, invalid} to `resultFd`. The first invalid text goes to `samplePath`.
[[noreturn]] void ReadUntilStopped(const std::string& path, int stopFd, int resultFd, const std::string& samplePath) {
  int64_t counts[2] = {0, 0};  // reads, invalid
  std::string text;
  char buffer[16384];
  for (;;) {
    struct pollfd stop = {stopFd, POLLIN, 0};
    if (::poll(&stop, 1, 0) > 0) break;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      ::usleep(100);  // no save yet
      continue;
    }
    text.clear();
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    ++counts[0];
    engine::PreferencesFile::Parsed parsed = engine::PreferencesFile::Parse(text);
    bool whole = parsed.ok;
    auto counter = parsed.values.find("Counter");
    if (whole && counter != parsed.values.end()) {
      auto note = parsed.values.find("Note");
      const int32_t* c = std::get_if<int32_t>(&counter->second);
      const std::string* t = note == parsed.values.end() ? nullptr : std::get_if<std::string>(&note->second);
      whole = c && t && *t == NoteFor(*c);
    }
    if (!whole && counts[1]++ == 0) {
      int out = ::open(samplePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (out >= 0 && ::write(out, text.data(), text.size()) < 0) _exit(5);
      if (out >= 0) ::close(out);
    }
  }
  if (::write(resultFd, counts, sizeof counts) != static_cast<ssize_t>(sizeof counts)) _exit(4);
  _exit(0);
}

struct Game {
  pid_t pid = -1;
  int reports = -1;
  Ready ready = {};
};

/// Starts a game on `path`; false when it did not come up.
bool StartGame(const std::string& path, Game& game) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::fflush(nullptr);
  game.pid = ::fork();
  if (game.pid < 0) return false;
  if (game.pid == 0) {
    ::close(fds[0]);
    PlayForever(path, fds[1]);
  }
  ::close(fds[1]);
  game.reports = fds[0];
  return ::read(game.reports, &game.ready, sizeof game.ready) == static_cast<ssize_t>(sizeof game.ready);
}

// Two games started on one save file at random moments, each killed at a random moment, over and
// over. At most one of them writes; nothing either does may leave a file a reader cannot use,
// and no start may fall back to the defaults or lose a finished save.
TEST(SaveSafety, TwoGamesOnOneFileNeverMixTheirSaves) {
  test::TempFolder folder;
  const std::string path = folder.Path() + "/prefs.json";
  const std::string sample = folder.Path() + "/first-invalid-read";
  engine::Log::SetQuiet(true);  // the starts' lines reach the captures
  const char* trialsText = std::getenv("RIDDLEBOX_SAVESAFETY_TRIALS");
  const int trials = trialsText && *trialsText ? std::atoi(trialsText) : 50;
  const std::optional<uint32_t> chosen = test::SeedFromEnvironment("RIDDLEBOX_SAVESAFETY_SEED", 20261223);
  ASSERT_TRUE(chosen) << BadSeed;
  const uint32_t seed = *chosen;
  std::printf("savesafety: two games, %d trials, seed %u (RIDDLEBOX_SAVESAFETY_TRIALS, RIDDLEBOX_SAVESAFETY_SEED)\n",
              trials, seed);
  std::fflush(stdout);
  engine::RandomStream rng(seed);

  int stopFds[2], resultFds[2];
  ASSERT_EQ(::pipe(stopFds), 0);
  ASSERT_EQ(::pipe(resultFds), 0);
  std::fflush(nullptr);
  pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    ::close(stopFds[1]);
    ::close(resultFds[0]);
    ReadUntilStopped(path, stopFds[0], resultFds[1], sample);
  }
  ::close(stopFds[0]);
  ::close(resultFds[1]);

  int32_t verified = 0;   // the counter the last start read
  int fellBack = 0;       // starts that found the file damaged, or older than the last start saw
  int lost = 0;           // starts missing a flush the writing game had finished
  int failedFlushes = 0;  // flushes of the writing game that did not reach the file
  int twoWriters = 0, noWriter = 0, endedByThemselves = 0, bothStarted = 0;
  for (int trial = 1; trial <= trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial) + " of " + std::to_string(trials) + ", seed " + std::to_string(seed));
    Game games[2];
    ASSERT_TRUE(StartGame(path, games[0])) << "the first game did not start";
    // The second starts while the first is saving, often in the middle of a flush.
    std::this_thread::sleep_for(std::chrono::microseconds(rng.Int(0, 6001)));
    ASSERT_TRUE(StartGame(path, games[1])) << "the second game did not start";
    ++bothStarted;
    for (const Game& g : games) {
      if (g.ready.damaged > 0 || g.ready.counter < verified) ++fellBack;
    }
    const int writers = games[0].ready.writes + games[1].ready.writes;
    twoWriters += writers > 1;
    noWriter += writers == 0;

    const int first = rng.Int(0, 2);
    for (int k : {first, 1 - first}) {
      std::this_thread::sleep_for(std::chrono::microseconds(rng.Int(0, MaxLifeMicroseconds + 1)));
      ASSERT_EQ(::kill(games[k].pid, SIGKILL), 0);
    }
    int32_t finished = verified;  // the newest flush the writing game reported
    for (Game& g : games) {
      int status = 0;
      ASSERT_EQ(::waitpid(g.pid, &status, 0), g.pid);
      if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++endedByThemselves;
      if (g.ready.writes) {
        ASSERT_TRUE(ReadReports(g.reports, finished, failedFlushes)) << "a report was torn";
      }
      ::close(g.reports);
    }

    // The next start.
    engine::Log::Capture log;
    engine::Preferences prefs;
    prefs.Declare("Counter", engine::PreferenceKind::Int);
    prefs.Declare("Note", engine::PreferenceKind::Text);
    prefs.Open(path);
    const int32_t stored = prefs.Int("Counter", 0);
    if (log.Count(engine::LogLevel::Warning) > 0 || fs::exists(path + ".corrupt") || stored < verified) ++fellBack;
    if (stored < finished) ++lost;
    EXPECT_LE(stored, finished + 1) << "the file holds a counter no game saved";
    if (stored > 0) {
      EXPECT_EQ(prefs.Text("Note"), NoteFor(stored)) << "the file mixes two saves";
    }
    std::error_code ignored;
    fs::remove(path + ".corrupt", ignored);
    verified = stored;
  }

  ::close(stopFds[1]);
  int64_t counts[2] = {-1, -1};
  EXPECT_EQ(::read(resultFds[0], counts, sizeof counts), static_cast<ssize_t>(sizeof counts));
  ::close(resultFds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(reader, &status, 0), reader);
  std::printf(
      "savesafety: two games, %d trials: %lld reads by the reader, %lld invalid; %d of %d starts fell back "
      "to defaults, %d lost a finished save, %d flushes failed; counter at %d\n",
      bothStarted, static_cast<long long>(counts[0]), static_cast<long long>(counts[1]), fellBack, 3 * bothStarted,
      lost, failedFlushes, verified);
  RecordProperty("reads", static_cast<int>(counts[0]));
  RecordProperty("invalidReads", static_cast<int>(counts[1]));
  RecordProperty("fellBack", fellBack);
  EXPECT_EQ(counts[1], 0) << "the reader saw a file that is not a whole save; the first is in " << sample;
  EXPECT_EQ(fellBack, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(twoWriters, 0) << "both games wrote the file";
  EXPECT_EQ(noWriter, 0) << "neither game could write the file";
  EXPECT_EQ(failedFlushes, 0) << "a flush of the writing game failed (its temporary file gone?)";
  EXPECT_EQ(endedByThemselves, 0) << "a game ended before it was killed";
  EXPECT_GT(verified, 0) << "no game ever finished a flush";
  EXPECT_GT(counts[0], 0) << "the reader never read the file";
}

}  // namespace
