// Runs the real game binary headless, as automation and CI do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

RunResult RunGame(const std::string& args) {
  RunResult run;
  std::string command =
      std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + RIDDLEBOX_BINARY + "' " + args + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

class App : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "headless-run-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(dir, error);
  }
  std::string dir;
};

TEST_F(App, AHeadlessRunTracesTheSceneSwitchInOrder) {
  std::string trace = dir + "/trace.jsonl";
  RunResult run =
      RunGame("--headless --frames 5 --prefs '" + dir + "/prefs.json' --trace '" + trace + "' --goto HomeScene");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::ifstream in(trace);
  ASSERT_TRUE(in) << trace;
  std::vector<std::string> sceneEvents;
  int64_t lastFrame = 0;
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object()) << "line " << lines << ": " << line;
    ASSERT_TRUE(j.contains("frame") && j["frame"].is_number_integer()) << line;
    ASSERT_TRUE(j.contains("event") && j["event"].is_string()) << line;
    int64_t frame = j["frame"].get<int64_t>();
    EXPECT_GE(frame, lastFrame) << "frames only go forward: " << line;
    EXPECT_LE(frame, 5) << line;
    lastFrame = frame;
    std::string event = j["event"].get<std::string>();
    if (event.rfind("scene_", 0) == 0) sceneEvents.push_back(event + " " + j.value("scene", std::string("?")));
  }
  // The switch, then the unload of the last scene as the run ends.
  EXPECT_EQ(sceneEvents, (std::vector<std::string>{"scene_loaded TitleScene", "scene_activated TitleScene",
                                                   "scene_loaded HomeScene", "scene_activated HomeScene",
                                                   "scene_unloaded TitleScene", "scene_unloaded HomeScene"}));
}

TEST_F(App, BadInputEndsTheRunWithExitCodeTwo) {
  fs::create_directories(dir + "/a-folder");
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = RunGame(c.args + " --prefs '" + dir + "/prefs.json'");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
}

}  // namespace

namespace {

TEST_F(App, AReplayedTapOnTheStartButtonGoesHomeAndTheToolsSeeIt) {
  // The start button sits 215 design pixels below the centre of the 540x960 view (y up).
  std::string replay = dir + "/tap.jsonl";
  std::ofstream(replay) << "{\"frame\": 10, \"type\": \"touch_down\", \"id\": 0, \"x\": 270, \"y\": 265}\n"
                           "{\"frame\": 12, \"type\": \"touch_up\", \"id\": 0, \"x\": 270, \"y\": 265}\n";
  std::string trace = dir + "/trace.jsonl", tree = dir + "/tree.json", shot = dir + "/shot.png";
  RunResult run = RunGame("--headless --frames 20 --prefs '" + dir + "/prefs.json' --replay '" + replay +
                          "' --trace '" + trace + "' --dump-tree 18:'" + tree + "' --screenshot 18:'" + shot + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(trace);
  std::string line;
  bool home = false;
  while (std::getline(in, line))
    home |= line.find("\"scene_activated\"") != std::string::npos && line.find("HomeScene") != std::string::npos;
  EXPECT_TRUE(home) << "the tap should switch to the home scene";
  std::ifstream treeIn(tree);
  nlohmann::json doc = nlohmann::json::parse(treeIn, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  ASSERT_EQ(doc["scenes"].size(), 1u);
  EXPECT_EQ(doc["scenes"][0]["name"], "HomeScene");
  EXPECT_TRUE(doc["scenes"][0]["active"].get<bool>());
  EXPECT_GT(fs::file_size(shot), 1000u);
}

}  // namespace
