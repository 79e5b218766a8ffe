/*
 * Checks how engine::InputScript turns a text of JSON lines into input events by frame, and which
 * inputs it refuses. Parse is given text in memory: a table of malformed lines runs through one
 * parameterised test, and separate tests take a good script and the deepest nesting allowed. Load
 * is given real paths, among them a FIFO, a device link, a folder and an oversized file. Each case
 * makes its own script and error string, so no outcome depends on an earlier one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;

struct BadLine {
  // Also the suffix of the generated test name, so it must be unique in the table and hold letters
  // and digits only.
  const char* name;
  // A std::string and not a const char*, because one case carries a NUL byte in its middle.
  std::string line;  // placed as line 3, after a good line and an empty one
  const char* why;   // a piece of the message
};

// The parser took a NUL byte for the end of the line and read what came before as all of it.
const std::string TailAfterNul = std::string(R"({"frame": 3, "type": "quit"})") + '\0' + R"({"frame": "garbage")";
// The outer object is the first level, so depth - 1 arrays go inside it: NestedIn(65) is one
// object around 64 arrays. The depth must be at least 1, as 0 would ask std::string for a huge
// length.
std::string NestedIn(int depth) {
  return R"({"frame": 2, "type": "quit", "ignored": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') +
         "}";
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadLine; without
// it a failure prints the raw bytes of the struct.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class CommandLineReplayRefuses : public ::testing::TestWithParam<BadLine> {};

// The lines before and after the bad one are well formed, so the refusal and its line number can
// come only from the case. One bad line fails the whole parse.
TEST_P(CommandLineReplayRefuses, AMalformedLineNamingIt) {
  const BadLine& c = GetParam();
  std::string text = std::string(R"({"frame": 1, "type": "touch_down", "x": 10, "y": 20})") + "\n\n" + c.line + "\n" +
                     R"({"frame": 9, "type": "touch_up"})" + "\n";
  engine::InputScript script;
  std::string error;
  EXPECT_FALSE(script.Parse(text, "taps.jsonl", error));
  // Searching backwards from position 0 can match only at the start, so this is a "starts with"
  // test. The number 3 shows that the empty second line is counted.
  EXPECT_EQ(error.rfind("taps.jsonl:3: ", 0), 0u) << error;
  EXPECT_NE(error.find(c.why), std::string::npos) << error;
}

// Where the limits lie: 3.4e39 is finite as a double but above the largest float, about 3.4028e38;
// 1e400 is above the largest double, about 1.8e308, so the JSON step itself must refuse it;
// 4294967296 is 2^32; 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit number but
// not a signed one.
INSTANTIATE_TEST_SUITE_P(
    MalformedLines, CommandLineReplayRefuses,
    ::testing::Values(BadLine{"NotJson", R"({"frame": 2, "type": )", "JSON"},
                      BadLine{"NotAnObject", R"([2, "touch_down"])", "object"},
                      BadLine{"NoFrame", R"({"type": "touch_down"})", "frame"},
                      BadLine{"NegativeFrame", R"({"frame": -1, "type": "touch_down"})", "frame"},
                      BadLine{"FractionalFrame", R"({"frame": 1.5, "type": "touch_down"})", "frame"},
                      BadLine{"UnknownType", R"({"frame": 2, "type": "swipe"})", "swipe"},
                      BadLine{"PositionNotANumber", R"({"frame": 2, "type": "touch_move", "x": "left"})", "\"x\""},
                      BadLine{"IdNotWhole", R"({"frame": 2, "type": "touch_move", "id": 0.5})", "\"id\""},
                      BadLine{"KeyEventWithoutKey", R"({"frame": 2, "type": "key_down"})", "key"},
                      BadLine{"WheelWithoutATurn", R"({"frame": 2, "type": "mouse_wheel"})", "\"wheel\""},
                      BadLine{"WheelTurnNotANumber", R"({"frame": 2, "type": "mouse_wheel", "wheel": "up"})",
                              "\"wheel\""},
                      // Numbers JSON holds but the game cannot: infinity as a float, an id
                      // beyond 32 bits, a frame beyond 64 bits.
                      BadLine{"PositionBeyondAFloat", R"({"frame": 2, "type": "touch_move", "x": 3.4e39})", "\"x\""},
                      BadLine{"PositionBeyondADouble", R"({"frame": 2, "type": "touch_move", "y": -1e400})", "JSON"},
                      BadLine{"IdBeyond32Bits", R"({"frame": 2, "type": "touch_move", "id": 4294967296})", "\"id\""},
                      BadLine{"FrameBeyond64Bits", R"({"frame": 18446744073709551615, "type": "quit"})", "frame"},
                      BadLine{"TailAfterANulByte", TailAfterNul, "a NUL byte outside a string"},
                      BadLine{"ControlByteOutsideAString", "{\"frame\": 3,\x01 \"type\": \"quit\"}",
                              "a control byte (0x01) outside a string"},
                      BadLine{"DeleteOutsideAString", "{\"frame\": 3, \"type\": \"quit\"}\x7f",
                              "a control byte (0x7F) outside a string"},
                      BadLine{"ControlByteInAString", "{\"frame\": 3, \"type\": \"key_down\", \"key\": \"a\x1f\"}",
                              "a control byte (0x1F) in a string"},
                      // An ignored member 11 million deep took 2 GB before it was ignored; 64 is InputScript::MaxDepth.
                      BadLine{"NestedPastTheLimit", NestedIn(65), "nests deeper than 64 levels"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// The text mixes a CRLF ending, a line of blanks and a last line with no newline, and all of them
// must be accepted.
TEST(CommandLineReplay, AGoodFileFeedsEachFrameItsEventsInFileOrder) {
  engine::InputScript script;
  std::string error;
  ASSERT_TRUE(
      script.Parse("{\"frame\": 3, \"type\": \"touch_down\", \"id\": 2, \"x\": 1.5, \"y\": 2}\r\n"
                   "{\"frame\": 3, \"type\": \"touch_up\", \"id\": 2}\n"
                   "   \n"
                   "{\"frame\": 7, \"type\": \"mouse_down\"}\n"
                   "{\"frame\": 8, \"type\": \"key_down\", \"key\": \"back\"}\n"
                   "{\"frame\": 8, \"type\": \"mouse_wheel\", \"wheel\": -1.5}",
                   "ok.jsonl", error))
      << error;
  // A separate vector for each frame keeps the checks independent of whether EventsForFrame clears
  // or appends. Frame 5 has no line in the file and must give nothing.
  std::vector<InputEvent> frame3, frame5, frame7, frame8;
  script.EventsForFrame(3, frame3);
  script.EventsForFrame(5, frame5);
  script.EventsForFrame(7, frame7);
  script.EventsForFrame(8, frame8);
  ASSERT_EQ(frame3.size(), 2u);
  EXPECT_EQ(frame3[0].type, InputEvent::Type::TouchDown);
  EXPECT_EQ(frame3[0].id, 2);
  EXPECT_FLOAT_EQ(frame3[0].x, 1.5f);
  EXPECT_EQ(frame3[1].type, InputEvent::Type::TouchUp);
  EXPECT_TRUE(frame5.empty());
  ASSERT_EQ(frame7.size(), 1u);
  EXPECT_EQ(frame7[0].id, 1) << "a mouse button defaults to the primary one";
  ASSERT_EQ(frame8.size(), 2u);
  EXPECT_EQ(frame8[0].key, "back");
  EXPECT_EQ(frame8[1].type, InputEvent::Type::MouseWheel);
  EXPECT_FLOAT_EQ(frame8[1].wheel, -1.5f);
  EXPECT_EQ(script.LastFrame(), 8);
}

// The other side of the NestedPastTheLimit case: one object and 63 arrays make exactly 64 levels
// and pass, while 65 are refused.
TEST(CommandLineReplay, ALineMayNestAsDeepAsTheLimit) {
  engine::InputScript script;
  std::string error;
  EXPECT_TRUE(script.Parse(NestedIn(64) + "\n", "deep.jsonl", error)) << error;
}

TEST(CommandLineReplay, AnUnreadableFileIsNamed) {
  engine::InputScript script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/folder/replay.jsonl", error));
  EXPECT_NE(error.find("/nonexistent/folder/replay.jsonl"), std::string::npos) << error;
}

// A FIFO would block the game before its first frame and /dev/zero would be read until memory
// runs out: only a regular file of bounded size is read, and the refusal is at once.
TEST(CommandLineReplay, OnlyARegularFileOfBoundedSizeIsRead) {
  test::TempFolder folder;
  fs::path dir = folder.Path();
  // Nothing writes to this FIFO, so a Load that opened it for plain reading would hang the test
  // and not fail it.
  ASSERT_EQ(::mkfifo((dir / "fifo.jsonl").c_str(), 0644), 0);
  // The expected message is "character device", so the check has to look through the link at its
  // target.
  fs::create_symlink("/dev/zero", dir / "zero.jsonl");
  fs::create_directory(dir / "folder.jsonl");
  // The unnamed stream closes at the end of this statement, so the text is on disk before
  // resize_file extends the file.
  std::ofstream(dir / "huge.jsonl") << R"({"frame": 1, "type": "quit"})"
                                    << "\n";
  fs::resize_file(dir / "huge.jsonl", engine::InputScript::MaxFileBytes + 1);  // sparse: costs no disk
  struct Case {
    const char* file;
    const char* why;
  };
  const Case cases[] = {{"fifo.jsonl", "FIFO"},
                        {"zero.jsonl", "character device"},
                        {"folder.jsonl", "folder"},
                        {"huge.jsonl", "larger than the limit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::InputScript script;
    // Fresh for each file, so a message left by the case before cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(script.Load((dir / c.file).string(), error));
    EXPECT_NE(error.find((dir / c.file).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
