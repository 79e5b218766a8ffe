#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

using Value = std::variant<int32_t, std::string>;

// Tells a file that cannot be opened (nullopt) from an empty one (an empty string), so comparing
// with an earlier result also notices a file that has vanished. Binary mode keeps every byte as it
// is on disk.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the calling
// test carries on.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  ASSERT_TRUE(out.good()) << path;
}

// Looks at the entry itself and does not follow a symlink, so a link whose target is gone still
// counts as existing. The error_code overload keeps a failed lookup from throwing.
bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// A set has a fixed order, so two snapshots of a folder can be compared although directory
// iteration promises none.
std::set<std::string> EntriesOf(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

/// The temporary files of a save beside `path`: `<name>.tmp` or `<name>.<pid>-<hex>.tmp`.
std::vector<std::string> TemporariesBeside(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  std::vector<std::string> found;
  for (const std::string& entry : EntriesOf(fs::path(path).parent_path().string()))
    if (entry.rfind(name + ".", 0) == 0 && entry.size() > name.size() + 4 &&
        entry.compare(entry.size() - 4, 4, ".tmp") == 0)
      found.push_back(entry);
  return found;
}

/// While it lives, a write that would make a file longer than `bytes` fails with EFBIG, as a
/// full disk fails it with ENOSPC; tests run as root, which folder permissions would not stop.
class FileSizeLimit {
 public:
  // The limit applies to the whole process, so an instance should enclose little more than the
  // flush that is meant to fail.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_before);
    // By default SIGXFSZ ends the process. It has to be ignored before the limit drops, so that a
    // write that is too long returns an error instead.
    _signal = ::signal(SIGXFSZ, SIG_IGN);
    // Starting from the old values keeps the hard limit as it was; only the soft one is lowered,
    // and that can be raised again later.
    struct rlimit limit = _before;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the constructor in an order that keeps the signal ignored until the low limit is gone.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_before);
    ::signal(SIGXFSZ, _signal);
  }

 private:
  struct rlimit _before = {};
  sighandler_t _signal = SIG_DFL;
};

// Each test gets its own folder; the log stays quiet but captures still see every line.
class Preferences : public ::testing::Test {
 protected:
  // The quiet flag is static and outlives the fixture, so TearDown() has to switch it off again
  // for tests that follow.
  void SetUp() override { engine::Log::SetQuiet(true); }
  void TearDown() override { engine::Log::SetQuiet(false); }
  std::string PathIn(const std::string& name) const { return _folder.File(name); }

  test::TempFolder _folder;
  // Initialised from `_folder`, which must therefore stay declared above it: members are built in
  // declaration order.
  const std::string _dir = _folder.Path();
};

TEST_F(Preferences, RoundTripsEveryValueAcrossReopen) {
  struct Case {
    const char* name;
    std::string key;
    Value value;
  };
  // The control text passes its length of 6 because a plain C string would end at the NUL after
  // "a". Texts such as "5" check that the kind comes from what was set and not from how the
  // content looks.
  const std::vector<Case> cases = {
      {"min int", "Min", std::numeric_limits<int32_t>::min()},
      {"max int", "Max", std::numeric_limits<int32_t>::max()},
      {"zero", "Zero", 0},
      {"minus one", "MinusOne", -1},
      {"empty text", "Empty", std::string()},
      {"line breaks", "Lines", std::string("first\nsecond\r\nthird\n")},
      {"quotes and backslashes", "Quotes", std::string("say \"hi\" \\ 'there' \\n")},
      {"Chinese text", "Chinese", std::string("谜题盒子：第十关")},
      {"emoji", "Emoji", std::string("\xF0\x9F\x8E\x81 box")},
      {"control bytes and NUL", "Control", std::string("a\0b\tc\x01", 6)},
      {"text that looks like an int", "Digits", std::string("5")},
      {"text that looks like the file", "Json", std::string("{\"version\": 1, \"values\": {\"int\": 5}}")},
      {"Chinese key", "最高分", 987654},
      {"key with line break and quote", "odd\n\"key\"", std::string("v")},
      {"empty key", "", 42},
  };

  const std::string path = PathIn("prefs.json");
  engine::Log::Capture cap;
  {
    // This store must be gone before `reopened` opens the path; otherwise the file would still be
    // held and the final check for zero warnings would fail.
    engine::Preferences prefs;
    prefs.Open(path);
    for (const Case& c : cases) {
      if (const int32_t* n = std::get_if<int32_t>(&c.value))
        prefs.SetInt(c.key, *n);
      else
        prefs.SetText(c.key, std::get<std::string>(c.value));
    }
    ASSERT_TRUE(prefs.Flush());
    // All the values go out in a single write. The count covers saves that reached the file, not
    // calls to Flush().
    EXPECT_EQ(prefs.FlushCount(), 1);
  }

  engine::Preferences reopened;
  reopened.Open(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(reopened.Contains(c.key));
    // Each key is read as both kinds: the right one returns the value, the other one the default.
    // No case stores 7, "default" or "not text", so a default can't pass for a stored value.
    if (const int32_t* n = std::get_if<int32_t>(&c.value)) {
      EXPECT_EQ(reopened.Int(c.key, 7), *n);
      EXPECT_EQ(reopened.Text(c.key, "not text"), "not text");
    } else {
      EXPECT_EQ(reopened.Text(c.key, "default"), std::get<std::string>(c.value));
      EXPECT_EQ(reopened.Int(c.key, 7), 7);
    }
  }
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  EXPECT_TRUE(TemporariesBeside(path).empty());
}

// Files already on players' phones must keep loading: this is the documented layout.
TEST_F(Preferences, ReadsTheDocumentedFormat) {
  const std::string path = PathIn("prefs.json");
  WriteFile(path,
            "{\n"
            "  \"version\": 1,\n"
            "  \"values\": {\n"
            "    \"Level\": {\"int\": -2147483648},\n"
            "    \"Name\": {\"text\": \"\\u8c1c \\\"x\\\"\\nend\"},\n"
            "    \"Sound\": {\"int\": 2147483647}\n"
            "  }\n"
            "}\n");
  engine::Log::Capture cap;
  engine::Preferences prefs;
  prefs.Open(path);
  EXPECT_EQ(prefs.Int("Level"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(prefs.Int("Sound"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(prefs.Text("Name"), "谜 \"x\"\nend");
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

TEST_F(Preferences, MissingFileIsEmptyAndTheFolderIsMadeForIt) {
  // Three folder levels are missing, so creating just the last one would not be enough.
  const std::string path = PathIn("not/yet/there/prefs.json");
  engine::Log::Capture cap;
  {
    engine::Preferences prefs;
    prefs.Open(path);
    EXPECT_FALSE(prefs.Contains("Level"));
    EXPECT_EQ(prefs.Int("Level", 3), 3);
    EXPECT_EQ(prefs.FilePath(), path);
    EXPECT_TRUE(prefs.WritesFile());

    prefs.SetInt("Level", 4);
    ASSERT_TRUE(prefs.Flush());
  }
  engine::Preferences reopened;
  reopened.Open(path);
  EXPECT_EQ(reopened.Int("Level"), 4);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

// What a kill in the middle of a flush leaves behind: a half-written temporary next to the last
// good file, under the name of this version (`<name>.<pid>-<hex>.tmp`) or of older ones.
TEST_F(Preferences, TheHolderRemovesLeftoverTemporariesAndOnlyThem) {
  const std::string path = PathIn("prefs.json");
  {
    engine::Preferences prefs;
    prefs.Open(path);
    prefs.SetInt("Level", 6);
    ASSERT_TRUE(prefs.Flush());
  }
  // Carries level 9 where the good file has 6, so a store that took its value from a leftover
  // would be noticed.
  const std::string half = "{\"version\": 1, \"values\": {\"Level\": {\"int\": 9";
  const std::vector<std::string> leftovers = {"prefs.json.tmp", "prefs.json.4242-0a1b2c3d4e5f.tmp",
                                              "prefs.json.7-f.tmp"};
  // Files that only look alike: another save's temporary, the kept damaged file, a player's file.
  const std::vector<std::string> others = {"other.json.4242-0a1b2c3d4e5f.tmp", "prefs.json.corrupt",
                                           "prefs.json.notes.tmp", "prefs.json.4242-xyz.tmp"};
  // Each of these is the file name followed by `.tmp`, or by a number, a dash, hex digits and
  // `.tmp`. In the second list "xyz" is not hex, "notes" has no number, and "other.json" is a
  // different file name.
  for (const std::string& name : leftovers) WriteFile(PathIn(name), half);
  for (const std::string& name : others) WriteFile(PathIn(name), "keep me");

  engine::Log::Capture cap;
  engine::Preferences prefs;
  prefs.Open(path);
  EXPECT_EQ(prefs.Int("Level"), 6);
  for (const std::string& name : leftovers) EXPECT_FALSE(Exists(PathIn(name))) << name;
  for (const std::string& name : others) EXPECT_EQ(ReadFile(PathIn(name)), "keep me") << name;
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  EXPECT_EQ(cap.Count(LogLevel::Info, "removed 3 temporary files left beside " + path), 1);
}

// Two games on one file: the first holds it and is the only writer; the second reads it, says so
// in one line, and neither writes it nor touches the first one's files.
TEST_F(Preferences, ASecondStoreOnOneFileReadsItButNeverWrites) {
  const std::string path = PathIn("prefs.json");
  engine::Preferences first;
  first.Open(path);
  ASSERT_TRUE(first.WritesFile());
  first.SetInt("Level", 3);
  ASSERT_TRUE(first.Flush());
  // As if the first game were in the middle of a flush when the second starts.
  const std::string inFlight = path + "." + std::to_string(::getpid()) + "-abc123.tmp";
  // The name fits the pattern of a leftover, so a store that held the file would delete it on
  // opening. It survives only because the second store does not hold the file and so must not
  // clean up.
  WriteFile(inFlight, "half a save");
  const std::optional<std::string> saved = ReadFile(path);

  engine::Log::Capture cap;
  {
    // Both stores live in this process, so the process number in the warning is the test's own.
    engine::Preferences second;
    second.Open(path);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_EQ(cap.Count(LogLevel::Warning, path + " is in use by another game (process " + std::to_string(::getpid()) +
                                               "); this game plays on without saving"),
              1);
    EXPECT_FALSE(second.WritesFile());
    // Not being the writer still means reading: the value is the one that `first` flushed before.
    EXPECT_EQ(second.Int("Level"), 3);
    second.SetInt("Level", 99);
    EXPECT_TRUE(second.Flush()) << "playing without saving is no failure";
    EXPECT_EQ(second.FlushCount(), 0);
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(ReadFile(inFlight), "half a save") << "the second game removed the first one's temporary file";
    // The warning given on opening is the only one; neither SetInt() nor Flush() repeats it.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  }
  ::unlink(inFlight.c_str());
  // The second store is destroyed by now, and that must not have released the hold of the first:
  // it can still save, and `byLink` below is still refused.
  first.SetInt("Level", 4);
  EXPECT_TRUE(first.Flush());

  // The lock goes with the store that held it; a symlink leads to the same file and its lock.
  const std::string link = PathIn("link.json");
  fs::create_symlink(path, link);
  engine::Preferences byLink;
  byLink.Open(link);
  EXPECT_FALSE(byLink.WritesFile()) << "a link to a held file is the same file";
  // Switching to memory gives up the file without destroying the store. `byLink` then has to open
  // again to become the writer, and it finds the 4 flushed above.
  first.OpenInMemory();
  byLink.Open(link);
  EXPECT_TRUE(byLink.WritesFile());
  EXPECT_EQ(byLink.Int("Level"), 4);
  byLink.SetInt("Level", 5);
  ASSERT_TRUE(byLink.Flush());
  // Renaming a finished temporary over the link itself would have turned it into a regular file
  // and left the real one at level 4.
  EXPECT_TRUE(fs::is_symlink(link)) << "the save goes to the file the link names";
  engine::Preferences reopened;
  byLink.OpenInMemory();
  reopened.Open(path);
  EXPECT_EQ(reopened.Int("Level"), 5);
}

// A link to a save not made yet used to get no warning at start and a failed flush ever after
// ("... is now not a plain file"), with its lock beside the link: now every chain of links leads
// to the file it names, made there by the first save, its lock and temporaries beside it.
TEST_F(Preferences, ALinkLeadsToTheFileItNamesMadeIfMissing) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name, target as written
    std::string file;                                        // where the save ends up
    bool exists;                                             // a save is there at the start
  };
  const std::vector<Case> cases = {
      {"a dangling link", {{"save.json", PathIn("real/progress.json")}}, "real/progress.json", false},
      {"a relative dangling link", {{"save.json", "real/progress.json"}}, "real/progress.json", false},
      {"into a folder not made yet", {{"save.json", "deep/er/progress.json"}}, "deep/er/progress.json", false},
      {"a chain that dangles",
       {{"save.json", "hop.json"}, {"hop.json", PathIn("real/../real/progress.json")}},
       "real/progress.json",
       false},
      {"a chain to a save",
       {{"save.json", "hop.json"}, {"hop.json", "real/progress.json"}},
       "real/progress.json",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_dir + "/real");
    fs::remove_all(_dir + "/deep");
    for (const auto& entry : EntriesOf(_dir)) fs::remove_all(PathIn(entry));
    fs::create_directories(_dir + "/real");
    for (const auto& [name, target] : c.links) fs::create_symlink(target, PathIn(name));
    if (c.exists) WriteFile(PathIn(c.file), "{\"version\": 1, \"values\": {\"Level\": {\"int\": 4}}}");

    engine::Log::Capture cap;
    {
      engine::Preferences prefs;
      prefs.Open(PathIn("save.json"));
      EXPECT_TRUE(prefs.WritesFile());
      EXPECT_EQ(prefs.Int("Level"), c.exists ? 4 : 0);
      prefs.SetInt("Level", 7);
      EXPECT_TRUE(prefs.Flush());
      EXPECT_TRUE(prefs.Flush()) << "and every save after it";
      EXPECT_EQ(prefs.FlushCount(), 2);
      EXPECT_TRUE(Exists(PathIn(c.file) + ".lock")) << "the lock lies beside the file";
      EXPECT_FALSE(Exists(PathIn("save.json.lock")));
    }
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0) << (cap.Lines().empty() ? "" : cap.Lines().front().text);
    for (const auto& [name, target] : c.links) EXPECT_TRUE(fs::is_symlink(PathIn(name))) << "links stay links";
    engine::Preferences reopened;
    reopened.Open(PathIn(c.file));
    EXPECT_EQ(reopened.Int("Level"), 7);
  }
}

// What a start reads is at most MaxFileBytes; the store never writes more. A save read at the
// limit was written back indented, larger, and refused by the next start.
TEST_F(Preferences, WhatIsWrittenFitsTheLimitItIsReadBy) {
  const int64_t limit = engine::Preferences::MaxFileBytes;
  const std::string path = PathIn("prefs.json");
  // Thirty thousand small keys on one line, as another writer may keep them, and one text grown
  // to bring the file to the limit.
  std::string compact = "{\"version\":1,\"values\":{\"PassedLevelCount\":{\"int\":7}";
  for (int i = 0; i < 30000; ++i) compact += ",\"key" + std::to_string(i) + "\":{\"int\":" + std::to_string(i) + "}";
  const std::string padHead = ",\"Pad\":{\"text\":\"", tail = "\"}}}";
  compact +=
      padHead + std::string(static_cast<size_t>(limit) - compact.size() - padHead.size() - tail.size(), 'p') + tail;
  ASSERT_EQ(static_cast<int64_t>(compact.size()), limit);
  WriteFile(path, compact);

  engine::Log::Capture cap;
  {
    engine::Preferences prefs;
    prefs.Open(path);
    ASSERT_EQ(prefs.Int("PassedLevelCount"), 7);
    prefs.SetInt("PassedLevelCount", 8);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_LE(static_cast<int64_t>(fs::file_size(path)), limit);
  }
  {
    engine::Preferences prefs;
    prefs.Open(path);
    EXPECT_EQ(prefs.Int("PassedLevelCount"), 8);
    EXPECT_EQ(prefs.Int("key29999"), 29999);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0) << (cap.Lines().empty() ? "" : cap.Lines().front().text);

    // One byte past the limit is not written: the file keeps what it held, memory keeps all.
    const std::optional<std::string> before = ReadFile(path);
    const std::string grown = prefs.Text("Pad") + "p";
    prefs.SetText("Pad", grown);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Has(LogLevel::Warning, "Preferences could not be saved to " + path + ": the values take " +
                                               std::to_string(limit + 1) + " bytes, more than the limit of " +
                                               std::to_string(limit)));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(TemporariesBeside(path).empty());
    EXPECT_EQ(prefs.Text("Pad"), grown);
    // Back at the limit it saves again.
    prefs.SetText("Pad", prefs.Text("Pad").substr(1));
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(path)), limit);
  }
  engine::Preferences reopened;
  reopened.Open(path);
  EXPECT_EQ(reopened.Int("PassedLevelCount"), 8);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
}

TEST_F(Preferences, FailedFlushKeepsOldFileAndValuesAndWarnsOncePerStreak) {
  const std::string path = PathIn("prefs.json");
  engine::Preferences prefs;
  prefs.Open(path);
  prefs.SetInt("Level", 1);
  ASSERT_TRUE(prefs.Flush());
  const std::optional<std::string> saved = ReadFile(path);
  ASSERT_TRUE(saved.has_value());

  prefs.SetInt("Level", 2);
  prefs.SetText("Name", "new");
  engine::Log::Capture cap;
  {
    // No save fits into 16 bytes: the quoted words "version" and "values" alone take 17.
    FileSizeLimit full(16);
    EXPECT_FALSE(prefs.Flush());
    // A second failure in the same streak: it must return false again but add no second warning.
    EXPECT_FALSE(prefs.Flush());
  }
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Preferences could not be saved to " + path + ": "), 1);
  EXPECT_EQ(ReadFile(path), saved);
  // The failed attempts have to clear up their own partial files, since no later Open() is
  // involved here.
  EXPECT_TRUE(TemporariesBeside(path).empty());
  EXPECT_EQ(prefs.Int("Level"), 2);
  EXPECT_EQ(prefs.Text("Name"), "new");
  EXPECT_EQ(prefs.FlushCount(), 1);

  // The values set before the failures are still waiting and go out now. This success also ends
  // the streak, which makes the next failure worth a warning again.
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(prefs.FlushCount(), 2);
  {
    // `prefs` still holds the file, so this store can only read it and logs an in-use warning of
    // its own. The last check below therefore counts by message and not all warnings.
    engine::Preferences reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.Int("Level"), 2);
    EXPECT_EQ(reopened.Text("Name"), "new");
  }

  // A new failing streak warns again.
  FileSizeLimit full(16);
  // Nothing has changed since the last save, so this relies on Flush() writing anyway.
  EXPECT_FALSE(prefs.Flush());
  // The capture has been running since before the first streak, so 2 means one warning for each
  // streak.
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Preferences could not be saved to " + path + ": "), 2);
}

TEST_F(Preferences, FlushFailsCleanlyWhereItCannotWrite) {
  struct Case {
    const char* name;
    std::string path;
    std::string reason;  // part of the warning
  };
  const std::string fileAsFolder = PathIn("plain-file");
  WriteFile(fileAsFolder, "not a folder");
  const std::string fullDisk = PathIn("full.json");
  // The size case takes its reason from strerror(), so the check follows the wording of the
  // system's C library.
  const std::vector<Case> cases = {
      {"parent is a regular file", fileAsFolder + "/prefs.json", "cannot create folder"},
      {"under /proc", "/proc/riddlebox-prefs-test/prefs.json", "cannot create folder"},
      {"no room for the file", fullDisk, std::strerror(EFBIG)},
  };
  // Starting from a valid save lets the test show afterwards that the failed flush left its bytes
  // alone.
  WriteFile(fullDisk, "{\"version\": 1, \"values\": {}}\n");
  const std::optional<std::string> fullDiskBefore = ReadFile(fullDisk);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::Capture cap;
    engine::Preferences prefs;
    prefs.Open(c.path);
    prefs.SetText("Name", "kept");
    {
      // Only the last case gets the tight limit. The other two must fail because of their folder,
      // with room to spare.
      FileSizeLimit full(c.path == fullDisk ? 16 : RLIM_INFINITY);
      EXPECT_FALSE(prefs.Flush());
    }
    // The capture spans both Open() and Flush(), so exactly one warning means that a path which
    // can't be used is reported once, not at both steps.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Preferences could not be saved to " + c.path + ": "), 1);
    EXPECT_TRUE(cap.Has(LogLevel::Warning, c.reason));
    EXPECT_EQ(prefs.Text("Name"), "kept");
    EXPECT_EQ(prefs.FlushCount(), 0);
  }
  EXPECT_EQ(ReadFile(fullDisk), fullDiskBefore);
  EXPECT_TRUE(TemporariesBeside(fullDisk).empty());

  // The folder that could not be made at the start can be later: the store then takes the file.
  engine::Log::Capture cap;
  engine::Preferences late;
  // At this point the parent is still a plain file, so the store has nothing to hold yet. Removing
  // that file lets Flush() create the folder, take the file and save, all without a warning.
  late.Open(fileAsFolder + "/prefs.json");
  fs::remove(fileAsFolder);
  late.SetInt("Level", 1);
  EXPECT_TRUE(late.Flush());
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  engine::Preferences second;
  second.Open(fileAsFolder + "/prefs.json");
  EXPECT_FALSE(second.WritesFile()) << "the late store holds the file";
  EXPECT_EQ(second.Int("Level"), 1);
}

TEST_F(Preferences, CorruptFileIsKeptAsideAndDefaultsApply) {
  struct Case {
    const char* name;
    std::string content;
    std::string named = "";  // what the warning must also say
  };
  const std::string declared = "{\"version\": 1, \"values\": {\"Good\": {\"int\": 1}, ";
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"not JSON", "level=3"},
      {"truncated", "{\"version\": 1, \"values\": {\"Good\": {\"int\": 1}, \"Level\": {\"in"},
      {"invalid UTF-8", "{\"version\": 1, \"values\": {\"Name\": {\"text\": \"\xC3\x28\"}}}"},
      {"top level is an array", "[1, 2, 3]"},
      {"no version", "{\"values\": {}}"},
      {"unknown version", "{\"version\": 2, \"values\": {}}"},
      {"no values", "{\"version\": 1}"},
      {"values is an array", "{\"version\": 1, \"values\": []}"},
      {"bare number", "{\"version\": 1, \"values\": {\"Good\": {\"int\": 1}, \"Level\": 3}}"},
      {"int given as text", "{\"version\": 1, \"values\": {\"Level\": {\"int\": \"3\"}}}"},
      {"text given as number", "{\"version\": 1, \"values\": {\"Name\": {\"text\": 3}}}"},
      {"int above 32 bits", "{\"version\": 1, \"values\": {\"Level\": {\"int\": 2147483648}}}"},
      {"int below 32 bits", "{\"version\": 1, \"values\": {\"Level\": {\"int\": -2147483649}}}"},
      {"fraction", "{\"version\": 1, \"values\": {\"Level\": {\"int\": 1.5}}}"},
      {"both kinds", "{\"version\": 1, \"values\": {\"Level\": {\"int\": 1, \"text\": \"a\"}}}"},
      {"unknown kind", "{\"version\": 1, \"values\": {\"Level\": {\"float\": 1}}}"},
      {"declared int holds a text", declared + "\"Level\": {\"text\": \"5\"}}}",
       "\"Level\" should hold an int but holds a text"},
      {"declared text holds an int", declared + "\"Name\": {\"int\": 5}}}",
       "\"Name\" should hold a text but holds an int"},
      {"nested a million deep", std::string(500000, '[') + std::string(500000, ']')},
      // The parser stopped at a NUL byte and took the good part before it for the whole file.
      {"a tail after a NUL byte", declared + "\"Level\": {\"int\": 3}}}" + std::string(1, '\0') + "garbage",
       "a NUL byte outside a string, on line 1"},
      {"a control byte between values", declared + "\n\x01\"Level\": {\"int\": 3}}}",
       "a control byte (0x01) outside a string, on line 2"},
      {"one byte over the limit",
       declared + std::string(engine::Preferences::MaxFileBytes + 1 - declared.size() - 2, ' ') + "}}",
       "larger than the limit of 1048576 bytes"},
  };
  const std::string path = PathIn("prefs.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.content);
    WriteFile(path + ".corrupt", "an older corrupt file");

    engine::Log::Capture cap;
    {
      engine::Preferences prefs;
      prefs.Declare("Level", engine::PreferenceKind::Int);
      prefs.Declare("Name", engine::PreferenceKind::Text);
      prefs.Open(path);
      EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
      EXPECT_TRUE(cap.Has(LogLevel::Warning, path + " could not be read (" + c.named));
      EXPECT_TRUE(cap.Has(LogLevel::Warning, "the old file is kept as " + path + ".corrupt"));
      EXPECT_FALSE(prefs.Contains("Good"));
      EXPECT_FALSE(prefs.Contains("Level"));
      EXPECT_EQ(prefs.Int("Level", 5), 5);
      EXPECT_EQ(ReadFile(path + ".corrupt"), c.content);
      EXPECT_FALSE(Exists(path));
      EXPECT_TRUE(prefs.SetDamagedAside());

      prefs.SetInt("Level", 8);
      ASSERT_TRUE(prefs.Flush());
    }
    cap.Clear();
    engine::Preferences reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.Int("Level"), 8);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(reopened.SetDamagedAside());
    EXPECT_EQ(ReadFile(path + ".corrupt"), c.content);
  }
}

// A file of the limit's size is still a save; past it the file is never read, however long.
TEST_F(Preferences, TheSizeLimitIsReadUpToAndNoFurther) {
  const std::string path = PathIn("prefs.json");
  const std::string head = "{\"version\": 1, \"values\": {\"Level\": {\"int\": 7}}";
  // Line breaks are allowed as white space before the closing brace, so the padding keeps the JSON
  // valid. The sizes add up to the limit: the head, then MaxFileBytes - head - 1 line breaks, then
  // one brace.
  WriteFile(path, head + std::string(engine::Preferences::MaxFileBytes - head.size() - 1, '\n') + "}");
  ASSERT_EQ(fs::file_size(path), static_cast<uintmax_t>(engine::Preferences::MaxFileBytes));
  engine::Log::Capture cap;
  {
    engine::Preferences prefs;
    prefs.Open(path);
    EXPECT_EQ(prefs.Int("Level"), 7);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  }

  // 64 GiB of nothing: sparse, so it costs no disk, but reading it whole would never end well.
  fs::resize_file(path, uintmax_t{64} << 30);
  engine::Preferences prefs;
  prefs.Open(path);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "larger than the limit of 1048576 bytes"), 1);
  // The start of the file is still the valid save with level 7. A reader that stopped at the limit
  // and parsed what it had would wrongly find that value.
  EXPECT_FALSE(prefs.Contains("Level"));
  // The full size is still there under the new name, although the store refused to read the
  // content.
  EXPECT_EQ(fs::file_size(path + ".corrupt"), uintmax_t{64} << 30);
  fs::remove(path + ".corrupt");
}

// Nothing is saved over a damaged file that could not be kept: a copy first, then the save.
TEST_F(Preferences, ADamagedFileThatCannotBeKeptAsideIsNotSavedOver) {
  const std::string path = PathIn("prefs.json");
  const std::string damaged = "{\"version\": 1, \"values\": {\"Level\": {\"text\": \"5\"}}}";
  WriteFile(path, damaged);
  fs::create_directories(path + ".corrupt/in-the-way");  // rename() cannot replace a full folder
  engine::Log::Capture cap;
  engine::Preferences prefs;
  prefs.Declare("Level", engine::PreferenceKind::Int);
  prefs.Open(path);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "\"Level\" should hold an int but holds a text"), 1);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "could not be moved to " + path + ".corrupt"), 1);
  prefs.SetInt("Level", 1);
  // The flush tries again to move the damaged file aside, and while that fails it has to fail too,
  // because a save would destroy the only copy.
  EXPECT_FALSE(prefs.Flush());
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Preferences could not be saved to " + path +
                                             ": the damaged file could not be kept as " + path + ".corrupt"),
            1);
  EXPECT_EQ(ReadFile(path), damaged);

  fs::remove_all(path + ".corrupt");
  // With the obstacle gone, the same call first moves the damaged file and then saves the level
  // that was held in memory all along.
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(ReadFile(path + ".corrupt"), damaged);
  engine::Preferences reopened;
  prefs.OpenInMemory();
  reopened.Open(path);
  EXPECT_EQ(reopened.Int("Level"), 1);
}

// Only regular files are read or replaced. Whatever else stands at the path stays as it was
// (the game runs on a store in memory), and opening it never blocks.
TEST_F(Preferences, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
  struct Case {
    const char* name;
    std::string path;
    const char* kind;  // in the warning
  };
  std::vector<Case> cases = {
      {"folder", PathIn("folder.json"), "a folder"},
      {"FIFO", PathIn("fifo.json"), "a FIFO"},
      {"symlink to /dev/null", PathIn("null.json"), "a character device"},
      {"symlink to /dev/zero", PathIn("zero.json"), "a character device"},
      {"socket", PathIn("socket.json"), "a socket"},
      // A loop leads to no file at all; it was followed to a file of the link's own name.
      {"a link to itself", PathIn("self.json"), "a loop of symbolic links"},
      {"a loop of two links", PathIn("loop-a.json"), "a loop of symbolic links"},
      {"device node", PathIn("device.json"), "a character device"},
  };
  fs::create_symlink("self.json", PathIn("self.json"));
  fs::create_symlink(PathIn("loop-b.json"), PathIn("loop-a.json"));
  fs::create_symlink("loop-a.json", PathIn("loop-b.json"));
  fs::create_directories(cases[0].path + "/inside");
  ASSERT_EQ(::mkfifo(cases[1].path.c_str(), 0644), 0);
  fs::create_symlink("/dev/null", cases[2].path);
  fs::create_symlink("/dev/zero", cases[3].path);
  int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", cases[4].path.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << cases[4].path;
  // A device node of our own, the twin of /dev/null; making one needs root.
  if (::mknod(cases.back().path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) cases.pop_back();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct stat before;
    ASSERT_EQ(::lstat(c.path.c_str(), &before), 0);
    const std::set<std::string> entries = EntriesOf(_dir);

    // Something that would unblock a reader waiting on the FIFO, so that a store which does
    // wait fails here instead of hanging the run.
    std::atomic<bool> opened{false}, blocked{false};
    std::thread writer([&] {
      if (std::string(c.name) != "FIFO") return;
      while (!opened) {
        int fd = ::open(c.path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          blocked = true;
          ::close(fd);
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    engine::Log::Capture cap;
    engine::Preferences prefs;
    prefs.Open(c.path);
    opened = true;
    writer.join();
    EXPECT_FALSE(blocked) << "Open() waited for a writer on the FIFO";

    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Has(LogLevel::Warning, "Preferences file " + c.path + " is not a regular file (" + c.kind))
        << cap.Lines().back().text;
    EXPECT_TRUE(cap.Has(LogLevel::Warning, "); the store stays in memory and nothing is saved"));
    EXPECT_FALSE(prefs.WritesFile());
    prefs.SetInt("Level", 2);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.FlushCount(), 0);
    EXPECT_EQ(prefs.Int("Level"), 2) << "the store runs in memory";

    struct stat after;
    ASSERT_EQ(::lstat(c.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(EntriesOf(_dir), entries) << "nothing was made or moved beside it";
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  }
  ::close(sock);
}

// The kinds the program declares are part of what a good file is, and the store keeps to them.
TEST_F(Preferences, DeclaredKindsAreKeptInMemoryToo) {
  const std::string path = PathIn("prefs.json");
  engine::Log::Capture cap;
  engine::Preferences prefs;
  prefs.Declare("Count", engine::PreferenceKind::Int);
  prefs.Declare("Name", engine::PreferenceKind::Text);
  prefs.Open(path);
  prefs.SetInt("Count", 3);
  prefs.SetText("Name", "box");
  // A set of the wrong kind is dropped and logged as an error; the value stored before stays.
  prefs.SetText("Count", "three");
  prefs.SetInt("Name", 4);
  EXPECT_EQ(cap.Count(LogLevel::Error, "\"Count\" is declared to hold an int; SetText is ignored"), 1);
  EXPECT_EQ(cap.Count(LogLevel::Error, "\"Name\" is declared to hold a text; SetInt is ignored"), 1);
  EXPECT_EQ(prefs.Int("Count"), 3);
  EXPECT_EQ(prefs.Text("Name"), "box");
  // An undeclared key takes either kind.
  prefs.SetInt("Free", 1);
  // Without a declaration the later call wins, and the key changes from int to text.
  prefs.SetText("Free", "one");
  EXPECT_EQ(prefs.Text("Free"), "one");
  ASSERT_TRUE(prefs.Flush());

  // The declarations outlive Open(): the file written under them reads back under them.
  prefs.OpenInMemory();
  prefs.Open(path);
  EXPECT_EQ(prefs.Int("Count"), 3);
  EXPECT_EQ(prefs.Text("Name"), "box");
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  prefs.SetText("Count", "three");
  // The first refusal came from the same call further up, so 2 shows that the declaration still
  // holds after both ways of opening.
  EXPECT_EQ(cap.Count(LogLevel::Error, "SetText is ignored"), 2);
}

// The parser is a pure function of the text (a fuzzer's entry point): values or a reason.
TEST(PreferencesFile, ParsesWhatItWritesAndRefusesWithAReason) {
  const engine::PreferencesFile::Values values = {{"Level", 3}, {"Name", std::string("谜\n\"x\"")}, {"", -1}};
  // Starts as true so that the check below proves that Write() sets it even when there is nothing
  // to replace.
  bool replaced = true;
  const std::string text = engine::PreferencesFile::Write(values, replaced);
  EXPECT_FALSE(replaced);
  engine::PreferencesFile::Parsed parsed = engine::PreferencesFile::Parse(text);
  EXPECT_TRUE(parsed.ok) << parsed.reason;
  EXPECT_EQ(parsed.values, values);
  EXPECT_TRUE(parsed.reason.empty());

  // The text is the one that parsed a moment ago; only the declared kind turns it into an error.
  // The other entries are fine, yet none of them is returned.
  parsed = engine::PreferencesFile::Parse(text, {{"Name", engine::PreferenceKind::Int}});
  EXPECT_FALSE(parsed.ok);
  EXPECT_TRUE(parsed.values.empty()) << "all or nothing";
  EXPECT_EQ(parsed.reason, "\"Name\" should hold an int but holds a text");
  // Half of the text can't be complete JSON, because the outer object is never closed.
  EXPECT_EQ(engine::PreferencesFile::Parse(text.substr(0, text.size() / 2)).reason, "not valid JSON");

  // The byte C3 opens a two-byte UTF-8 sequence and 28 cannot continue it. The flag was false
  // until now, so the true comes from this call.
  engine::PreferencesFile::Write({{"Bad", std::string("\xC3\x28")}}, replaced);
  EXPECT_TRUE(replaced);
}

TEST_F(Preferences, TypeMismatchReturnsTheDefault) {
  const std::string path = PathIn("prefs.json");
  engine::Preferences prefs;
  prefs.Open(path);
  prefs.SetText("Text", "12");
  prefs.SetInt("Number", 12);
  prefs.SetInt("Switched", 1);
  // The second set replaces the int altogether: afterwards the key answers as a text only, in
  // memory and in the file.
  prefs.SetText("Switched", "now text");
  ASSERT_TRUE(prefs.Flush());

  engine::Preferences reopened;
  reopened.Open(path);
  // Runs the same checks on the live store and on one loaded from disk, so both have to treat
  // kinds alike.
  for (const engine::Preferences* p : {&prefs, &reopened}) {
    EXPECT_EQ(p->Int("Text", -3), -3);
    EXPECT_EQ(p->Text("Text"), "12");
    EXPECT_EQ(p->Text("Number", "none"), "none");
    EXPECT_EQ(p->Int("Number"), 12);
    EXPECT_EQ(p->Int("Switched", 9), 9);
    EXPECT_EQ(p->Text("Switched"), "now text");
  }
}

TEST_F(Preferences, DeletionsReachTheFileAndOpenForgetsEarlierValues) {
  const std::string path = PathIn("prefs.json");
  engine::Preferences prefs;
  prefs.Open(path);
  prefs.SetInt("Keep", 1);
  prefs.SetInt("Drop", 2);
  ASSERT_TRUE(prefs.Flush());
  prefs.Remove("Drop");
  ASSERT_TRUE(prefs.Flush());

  // Opening the same path again reads the values from the file, so the missing "Drop" shows that
  // the removal was saved and not just applied in memory.
  prefs.Open(path);
  EXPECT_EQ(prefs.Int("Keep"), 1);
  EXPECT_FALSE(prefs.Contains("Drop"));

  prefs.Clear();
  ASSERT_TRUE(prefs.Flush());
  prefs.Open(PathIn("other.json"));
  EXPECT_FALSE(prefs.Contains("Keep"));
  // Coming back from another file, the store can only know what this one contains, so the Clear()
  // must have been written.
  prefs.Open(path);
  EXPECT_FALSE(prefs.Contains("Keep"));
}

TEST_F(Preferences, SharedStoreIsInMemoryUntilOpened) {
  // The shared store lives as long as the process. The checks that follow expect that no earlier
  // test in the same run has given it a file.
  engine::Preferences& shared = engine::Preferences::Shared();
  EXPECT_EQ(&shared, &engine::Preferences::Shared());
  EXPECT_TRUE(shared.FilePath().empty());
  shared.SetInt("Level", 3);
  EXPECT_TRUE(shared.Flush());
  EXPECT_EQ(shared.FlushCount(), 0);
  EXPECT_EQ(shared.Int("Level"), 3);

  // Empties the store again, so that its values do not leak into later users of the shared
  // instance.
  shared.OpenInMemory();
  EXPECT_FALSE(shared.Contains("Level"));
  EXPECT_TRUE(fs::is_empty(_dir));
}

}  // namespace
