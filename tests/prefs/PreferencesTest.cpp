#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

using Value = std::variant<int32_t, std::string>;

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  ASSERT_TRUE(out.good()) << path;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Each test gets its own folder; the log stays quiet but captures still see every line.
class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    engine::Log::SetQuiet(true);
  }
  void TearDown() override {
    engine::Log::SetQuiet(false);
    std::error_code error;
    fs::remove_all(_dir, error);
  }
  std::string PathIn(const std::string& name) const { return (fs::path(_dir) / name).string(); }

  std::string _dir;
};

TEST_F(Preferences, RoundTripsEveryValueAcrossReopen) {
  struct Case {
    const char* name;
    std::string key;
    Value value;
  };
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
      {"text that looks like the file", "Json",
       std::string("{\"version\": 1, \"values\": {\"int\": 5}}")},
      {"Chinese key", "最高分", 987654},
      {"key with line break and quote", "odd\n\"key\"", std::string("v")},
      {"empty key", "", 42},
  };

  const std::string path = PathIn("prefs.json");
  engine::Log::Capture cap;
  {
    engine::Preferences prefs;
    prefs.Open(path);
    for (const Case& c : cases) {
      if (const int32_t* n = std::get_if<int32_t>(&c.value))
        prefs.SetInt(c.key, *n);
      else
        prefs.SetText(c.key, std::get<std::string>(c.value));
    }
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.FlushCount(), 1);
  }

  engine::Preferences reopened;
  reopened.Open(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(reopened.Contains(c.key));
    if (const int32_t* n = std::get_if<int32_t>(&c.value)) {
      EXPECT_EQ(reopened.Int(c.key, 7), *n);
      EXPECT_EQ(reopened.Text(c.key, "not text"), "not text");
    } else {
      EXPECT_EQ(reopened.Text(c.key, "default"), std::get<std::string>(c.value));
      EXPECT_EQ(reopened.Int(c.key, 7), 7);
    }
  }
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  EXPECT_FALSE(Exists(path + ".tmp"));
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

TEST_F(Preferences, MissingFileIsEmptyAndFlushCreatesTheFolder) {
  const std::string path = PathIn("not/yet/there/prefs.json");
  engine::Log::Capture cap;
  engine::Preferences prefs;
  prefs.Open(path);
  EXPECT_FALSE(prefs.Contains("Level"));
  EXPECT_EQ(prefs.Int("Level", 3), 3);
  EXPECT_EQ(prefs.FilePath(), path);

  prefs.SetInt("Level", 4);
  ASSERT_TRUE(prefs.Flush());
  engine::Preferences reopened;
  reopened.Open(path);
  EXPECT_EQ(reopened.Int("Level"), 4);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

// What a kill in the middle of a flush leaves behind: a half-written temporary next to the
// last good file.
TEST_F(Preferences, IgnoresAndRemovesALeftoverTmpFile) {
  const std::string path = PathIn("prefs.json");
  {
    engine::Preferences prefs;
    prefs.Open(path);
    prefs.SetInt("Level", 6);
    ASSERT_TRUE(prefs.Flush());
  }
  WriteFile(path + ".tmp", "{\"version\": 1, \"values\": {\"Level\": {\"int\": 9");

  engine::Log::Capture cap;
  engine::Preferences prefs;
  prefs.Open(path);
  EXPECT_EQ(prefs.Int("Level"), 6);
  EXPECT_FALSE(Exists(path + ".tmp"));
  EXPECT_FALSE(Exists(path + ".corrupt"));
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

// Tests run as root, so a read-only folder would not stop the write; a folder in place of the
// temporary file does.
TEST_F(Preferences, FailedFlushKeepsOldFileAndValuesAndWarnsOncePerStreak) {
  const std::string path = PathIn("prefs.json");
  engine::Preferences prefs;
  prefs.Open(path);
  prefs.SetInt("Level", 1);
  ASSERT_TRUE(prefs.Flush());
  const std::optional<std::string> saved = ReadFile(path);
  ASSERT_TRUE(saved.has_value());

  fs::create_directories(path + ".tmp/blocker");
  prefs.SetInt("Level", 2);
  prefs.SetText("Name", "new");
  engine::Log::Capture cap;
  EXPECT_FALSE(prefs.Flush());
  EXPECT_FALSE(prefs.Flush());
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Preferences could not be saved to " + path + ": "), 1);
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_EQ(prefs.Int("Level"), 2);
  EXPECT_EQ(prefs.Text("Name"), "new");
  EXPECT_EQ(prefs.FlushCount(), 1);

  fs::remove_all(path + ".tmp");
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(prefs.FlushCount(), 2);
  engine::Preferences reopened;
  reopened.Open(path);
  EXPECT_EQ(reopened.Int("Level"), 2);
  EXPECT_EQ(reopened.Text("Name"), "new");

  // A new failing streak warns again.
  fs::create_directories(path + ".tmp/blocker");
  EXPECT_FALSE(prefs.Flush());
  EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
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
  const std::vector<Case> cases = {
      {"parent is a regular file", fileAsFolder + "/prefs.json", "cannot create folder"},
      {"under /proc", "/proc/riddlebox-prefs-test/prefs.json", "cannot create folder"},
      // The temporary file's writes land on /dev/full, which fails them like a full disk.
      {"full disk", fullDisk, std::strerror(ENOSPC)},
  };
  WriteFile(fullDisk, "{\"version\": 1, \"values\": {}}\n");
  const std::optional<std::string> fullDiskBefore = ReadFile(fullDisk);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path == fullDisk && !Exists("/dev/full")) continue;
    engine::Log::Capture cap;
    engine::Preferences prefs;
    prefs.Open(c.path);
    if (c.path == fullDisk) fs::create_symlink("/dev/full", fullDisk + ".tmp");
    prefs.SetText("Name", "kept");
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Preferences could not be saved to " + c.path + ": "),
              1);
    EXPECT_TRUE(cap.Has(LogLevel::Warning, c.reason));
    EXPECT_EQ(prefs.Text("Name"), "kept");
    EXPECT_EQ(prefs.FlushCount(), 0);
  }
  EXPECT_EQ(ReadFile(fullDisk), fullDiskBefore);
  EXPECT_FALSE(Exists(fullDisk + ".tmp"));
}

TEST_F(Preferences, CorruptFileIsKeptAsideAndDefaultsApply) {
  struct Case {
    const char* name;
    std::string content;
  };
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
  };
  const std::string path = PathIn("prefs.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.content);
    WriteFile(path + ".corrupt", "an older corrupt file");

    engine::Log::Capture cap;
    engine::Preferences prefs;
    prefs.Open(path);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Has(LogLevel::Warning, path));
    EXPECT_FALSE(prefs.Contains("Good"));
    EXPECT_FALSE(prefs.Contains("Level"));
    EXPECT_EQ(prefs.Int("Level", 5), 5);
    EXPECT_EQ(ReadFile(path + ".corrupt"), c.content);
    EXPECT_FALSE(Exists(path));

    prefs.SetInt("Level", 8);
    ASSERT_TRUE(prefs.Flush());
    cap.Clear();
    engine::Preferences reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.Int("Level"), 8);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    EXPECT_EQ(ReadFile(path + ".corrupt"), c.content);
  }
}

TEST_F(Preferences, UnreadableFileIsMovedAside) {
  const std::string path = PathIn("prefs.json");
  fs::create_directories(path);  // open() succeeds on a folder, read() does not
  engine::Log::Capture cap;
  engine::Preferences prefs;
  prefs.Open(path);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, path));
  EXPECT_TRUE(fs::is_directory(path + ".corrupt"));

  prefs.SetInt("Level", 2);
  ASSERT_TRUE(prefs.Flush());
  engine::Preferences reopened;
  reopened.Open(path);
  EXPECT_EQ(reopened.Int("Level"), 2);
}

TEST_F(Preferences, TypeMismatchReturnsTheDefault) {
  const std::string path = PathIn("prefs.json");
  engine::Preferences prefs;
  prefs.Open(path);
  prefs.SetText("Text", "12");
  prefs.SetInt("Number", 12);
  prefs.SetInt("Switched", 1);
  prefs.SetText("Switched", "now text");
  ASSERT_TRUE(prefs.Flush());

  engine::Preferences reopened;
  reopened.Open(path);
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

  prefs.Open(path);
  EXPECT_EQ(prefs.Int("Keep"), 1);
  EXPECT_FALSE(prefs.Contains("Drop"));

  prefs.Clear();
  ASSERT_TRUE(prefs.Flush());
  prefs.Open(PathIn("other.json"));
  EXPECT_FALSE(prefs.Contains("Keep"));
  prefs.Open(path);
  EXPECT_FALSE(prefs.Contains("Keep"));
}

TEST_F(Preferences, SharedStoreIsInMemoryUntilOpened) {
  engine::Preferences& shared = engine::Preferences::Shared();
  EXPECT_EQ(&shared, &engine::Preferences::Shared());
  EXPECT_TRUE(shared.FilePath().empty());
  shared.SetInt("Level", 3);
  EXPECT_TRUE(shared.Flush());
  EXPECT_EQ(shared.FlushCount(), 0);
  EXPECT_EQ(shared.Int("Level"), 3);

  shared.OpenInMemory();
  EXPECT_FALSE(shared.Contains("Level"));
  EXPECT_TRUE(fs::is_empty(_dir));
}

}  // namespace
