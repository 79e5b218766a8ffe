// Runs the real game binary headless, as automation and CI do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using test::GameRun;

// Runs the binary whose path the build passes in as RIDDLEBOX_BINARY. The arguments travel as one
// string, so callers put paths in single quotes and write '' for an empty value.
GameRun RunGame(const std::string& args) { return test::RunGame(RIDDLEBOX_BINARY, args); }

// googletest builds a new fixture for each test, so no test sees the files of another.
class App : public ::testing::Test {
 protected:
  test::TempFolder folder;
  // Initialised from `folder`, so it must stay declared after it: members are initialised in the
  // order of declaration.
  const std::string dir = folder.Path();
};

// The title scene is loaded and activated first even with --goto HomeScene, and it is unloaded
// only once the home scene is active. The expected list pins that order.
TEST_F(App, AHeadlessRunTracesTheSceneSwitchInOrder) {
  std::string trace = dir + "/trace.jsonl";
  GameRun run =
      RunGame("--headless --frames 5 --prefs '" + dir + "/prefs.json' --trace '" + trace + "' --goto HomeScene");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::ifstream in(trace);
  ASSERT_TRUE(in) << trace;
  std::vector<std::string> sceneEvents;
  // Starts below the first frame, as frames count from 1. Several events may share a frame, so the
  // check allows equal numbers but no step back.
  int64_t lastFrame = 0;
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    // With exceptions turned off, a broken line gives a discarded value that is not an object, so
    // the assertion below reports its number and text.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object()) << "line " << lines << ": " << line;
    ASSERT_TRUE(j.contains("frame") && j["frame"].is_number_integer()) << line;
    ASSERT_TRUE(j.contains("event") && j["event"].is_string()) << line;
    int64_t frame = j["frame"].get<int64_t>();
    EXPECT_GE(frame, lastFrame) << "frames only go forward: " << line;
    EXPECT_LE(frame, 5) << line;
    lastFrame = frame;
    std::string event = j["event"].get<std::string>();
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. Other events may appear in the trace without breaking the comparison.
    if (event.rfind("scene_", 0) == 0) sceneEvents.push_back(event + " " + j.value("scene", std::string("?")));
  }
  // The switch, then the unload of the last scene as the run ends.
  EXPECT_EQ(sceneEvents, (std::vector<std::string>{"scene_loaded TitleScene", "scene_activated TitleScene",
                                                   "scene_loaded HomeScene", "scene_activated HomeScene",
                                                   "scene_unloaded TitleScene", "scene_unloaded HomeScene"}));
}

// Exit code 2 stands for input the run cannot use, whether the option itself is malformed or the
// file, folder or scene it names is no good. The output must name the culprit too, since the code
// alone does not tell these apart.
TEST_F(App, BadInputEndsTheRunWithExitCodeTwo) {
  fs::create_directories(dir + "/a-folder");
  // A plain file where a folder is needed: a-file/saves cannot be created below it, whatever
  // rights the test runs with.
  std::ofstream(dir + "/a-file") << "not a folder";
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
  // The first line is a valid event, so it is the size that has to get this file refused.
  std::ofstream(dir + "/huge.jsonl") << R"({"frame": 1, "type": "quit"})"
                                     << "\n";
  fs::resize_file(dir + "/huge.jsonl", 64 * 1024 * 1024 + 1);  // sparse, one byte past the limit
  struct Case {
    const char* name;
    std::string args;
    std::string named;
  };
  const Case cases[] = {
      {"frames not a number", "--headless --frames x", "--frames"},
      {"missing replay file", "--headless --frames 5 --replay '" + dir + "/none.jsonl'", dir + "/none.jsonl"},
      {"replay file is a folder", "--headless --frames 5 --replay '" + dir + "/a-folder'", dir + "/a-folder"},
      {"unknown option", "--headless --fly", "--fly"},
      // Read until a writer came, which never did: the run hung before its first frame.
      {"replay file is a FIFO", "--headless --frames 5 --replay '" + dir + "/fifo'", dir + "/fifo"},
      {"replay file too large", "--headless --frames 5 --replay '" + dir + "/huge.jsonl'", "limit"},
      {"trace file is a FIFO nobody reads", "--headless --frames 5 --trace '" + dir + "/fifo'", dir + "/fifo"},
      {"empty preference path", "--headless --frames 5 --prefs ''", "--prefs"},
      {"empty scene", "--headless --frames 5 --goto ''", "--goto"},
      {"scene not in the build", "--headless --frames 5 --goto Nowhere", "Nowhere"},
      // Said at quit, after the whole run, until now.
      {"preference folder that cannot be made", "--headless --frames 5 --prefs '" + dir + "/a-file/saves/prefs.json'",
       dir + "/a-file/saves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases about --prefs bring their own value. The others get one in the test folder, which
    // keeps their save there and avoids giving the option twice.
    bool ownPrefs = c.args.find("--prefs") != std::string::npos;
    GameRun run = RunGame(c.args + (ownPrefs ? "" : " --prefs '" + dir + "/prefs.json'"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
}

// The trace used to empty the save before the store read it (the passed levels went, the
// `.corrupt` copy held trace lines, exit 0): now nothing is opened and the save stays as it was.
TEST_F(App, AnOutputOnTheSaveFileIsRefusedAndTheSaveStays) {
  const std::string save = dir + "/save.json";
  const std::string progress = "{\"values\": {\"PassedLevelCount\": {\"int\": 12}}, \"version\": 1}\n";
  // Each entry ends where the path begins, so "--dump-tree 1:" and the quoted path join into one
  // argument. The path goes through /./ to differ from the --prefs spelling, which a plain
  // comparison of the two strings would miss.
  for (const std::string option : {"--trace ", "--record ", "--dump-tree 1:", "--screenshot 1:"}) {
    SCOPED_TRACE(option);
    // Written anew for each option, so damage done by one does not show up as a failure of the
    // next. The temporary stream closes at the end of the statement, before the game starts.
    std::ofstream(save) << progress;
    GameRun run = RunGame("--headless --frames 3 --prefs '" + save + "' " + option + "'" + dir + "/./save.json'");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--prefs " + save + " and " + option + dir + "/./save.json name one file"),
              std::string::npos)
        << run.output;
    // The whole file is compared byte for byte; a save that was read and written back in another
    // layout would fail as well.
    std::ifstream in(save);
    std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, progress);
    EXPECT_FALSE(fs::exists(save + ".corrupt"));
  }
}

// Automation reads what it asked for; a file that was not written in full must not pass for
// a good run.
TEST_F(App, AnOutputNotWrittenInFullEndsTheRunWithExitCodeThree) {
  // Gives --record an event to write. Without one there might be no bytes to send, and /dev/full
  // only fails when something is written to it.
  std::string replay = dir + "/taps.jsonl";
  std::ofstream(replay) << R"({"frame": 2, "type": "touch_down", "x": 10, "y": 10})"
                        << "\n";
  struct Case {
    const char* name;
    std::string args;
    std::vector<std::string> named;
  };
  // Every write to /dev/full fails with "No space left on device". The frames 30 and 99 lie beyond
  // the five that are run, so those files never come due. In the last case the dump at frame 3
  // does, and the message must still name the one at 99.
  const Case cases[] = {
      {"trace on a full disk", "--trace /dev/full", {"--trace", "/dev/full", "No space left on device"}},
      {"record on a full disk", "--replay '" + replay + "' --record /dev/full", {"--record", "/dev/full", "No space"}},
      {"screenshot on a full disk", "--screenshot 3:/dev/full", {"--screenshot", "/dev/full", "No space"}},
      {"tree dump on a full disk", "--dump-tree 3:/dev/full", {"--dump-tree", "/dev/full", "No space"}},
      {"tree dump into a missing folder",
       "--dump-tree 3:'" + dir + "/gone/tree.json'",
       {"--dump-tree", dir + "/gone/tree.json", "No such file"}},
      {"screenshot frame never reached",
       "--screenshot 30:'" + dir + "/late.png'",
       {"--screenshot", dir + "/late.png", "frame 30"}},
      {"tree dump frame never reached",
       "--dump-tree 3:'" + dir + "/early.json' --dump-tree 99:'" + dir + "/late.json'",
       {"--dump-tree", dir + "/late.json", "frame 99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run = RunGame("--headless --frames 5 --prefs '" + dir + "/prefs.json' " + c.args);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    for (const std::string& part : c.named) EXPECT_NE(run.output.find(part), std::string::npos) << part;
  }
}

// Code 4 keeps a lost save apart from refused input (2) and from an incomplete output (3). The
// folder /proc is there, so the run starts and fails only at quit, unlike the case of a preference
// folder that cannot be made, which ends with 2.
TEST_F(App, AFailedFinalSaveEndsTheRunWithExitCodeFour) {
  // /proc exists but takes no new file, even from root: the save at quit fails.
  GameRun run = RunGame("--headless --frames 5 --prefs /proc/riddlebox-prefs.json");
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_NE(run.output.find("final save failed"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("/proc/riddlebox-prefs.json"), std::string::npos) << run.output;
}

TEST_F(App, EachDumpAndScreenshotIsWrittenAtItsOwnFrame) {
  GameRun run = RunGame("--headless --frames 5 --prefs '" + dir + "/prefs.json' --dump-tree 2:'" + dir +
                        "/two.json' --dump-tree 4:'" + dir + "/four.json' --screenshot 2:'" + dir +
                        "/two.png' --screenshot 3:'" + dir + "/three.png'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Each dump carries the number of the frame it was taken at, so a dump written late or under the
  // other's name is caught. A missing file parses to a discarded value and stops at the assertion.
  for (auto [file, frame] : {std::pair{"/two.json", 2}, std::pair{"/four.json", 4}}) {
    std::ifstream in(dir + file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << file;
    EXPECT_EQ(doc["frame"], frame) << file;
  }
  for (const char* file : {"/two.png", "/three.png"}) {
    std::error_code error;
    EXPECT_GT(fs::file_size(dir + file, error), 1000u) << file;
  }
}

}  // namespace

namespace {

// The tap lands at x = 540 / 2 = 270 and y = 960 / 2 - 215 = 265. The finger lifts at frame 12,
// the tree and the picture are taken at 18 and the run ends at 20, so the scene switch has six
// frames to finish before it is looked at. Moving the button or slowing the switch means changing
// these numbers.
TEST_F(App, AReplayedTapOnTheStartButtonGoesHomeAndTheToolsSeeIt) {
  // The start button sits 215 design pixels below the centre of the 540x960 view (y up).
  std::string replay = dir + "/tap.jsonl";
  std::ofstream(replay) << "{\"frame\": 10, \"type\": \"touch_down\", \"id\": 0, \"x\": 270, \"y\": 265}\n"
                           "{\"frame\": 12, \"type\": \"touch_up\", \"id\": 0, \"x\": 270, \"y\": 265}\n";
  std::string trace = dir + "/trace.jsonl", tree = dir + "/tree.json", shot = dir + "/shot.png";
  GameRun run = RunGame("--headless --frames 20 --prefs '" + dir + "/prefs.json' --replay '" + replay + "' --trace '" +
                        trace + "' --dump-tree 18:'" + tree + "' --screenshot 18:'" + shot + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(trace);
  std::string line;
  // Set once a single line holds both the activation event and the scene's name; the two on
  // separate lines do not count.
  bool home = false;
  while (std::getline(in, line))
    home |= line.find("\"scene_activated\"") != std::string::npos && line.find("HomeScene") != std::string::npos;
  EXPECT_TRUE(home) << "the tap should switch to the home scene";
  std::ifstream treeIn(tree);
  nlohmann::json doc = nlohmann::json::parse(treeIn, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  // Exactly one scene means the title scene is already unloaded by frame 18, not merely inactive.
  ASSERT_EQ(doc["scenes"].size(), 1u);
  EXPECT_EQ(doc["scenes"][0]["name"], "HomeScene");
  EXPECT_TRUE(doc["scenes"][0]["active"].get<bool>());
  EXPECT_GT(fs::file_size(shot), 1000u);
}

// Replayed events pass through the recorder again, so a record can serve as a replay. The wheel
// event must come back with the same fields and nothing added, such as a pointer position.
TEST_F(App, TheRecordKeepsAWheelTurnAsItWasReplayed) {
  std::string replay = dir + "/wheel.jsonl", record = dir + "/record.jsonl";
  std::ofstream(replay) << "{\"frame\": 3, \"type\": \"mouse_move\", \"x\": 100, \"y\": 200}\n"
                           "{\"frame\": 3, \"type\": \"mouse_wheel\", \"wheel\": -1.5}\n";
  GameRun run = RunGame("--headless --frames 5 --prefs '" + dir + "/prefs.json' --replay '" + replay + "' --record '" +
                        record + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(record);
  std::vector<nlohmann::json> lines;
  // A malformed line makes this parse throw, which fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  // dump() writes the keys in alphabetical order, so the comparison does not depend on the order
  // in the record. The value -1.5 is exact in binary and prints back unchanged.
  EXPECT_EQ(lines[1].dump(), R"({"frame":3,"type":"mouse_wheel","wheel":-1.5})");
}

}  // namespace
