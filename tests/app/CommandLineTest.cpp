/*
 * Tests how command-line arguments become a configuration, and how the parser refuses bad ones.
 * The refusals form a table in which every row is a test of its own: parsing must return false and
 * the error must mention the listed parts. The accepted cases parse a full or repeated set of
 * options and compare the resulting AppConfig field by field. The last test covers the separate
 * step that turns a goto target into a scene path.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/runtime/AppConfig.h"

namespace {

// One refused command line; the name becomes part of the test's name.
struct BadArguments {
  const char* name;
  std::vector<std::string> args;
  // Each entry must occur somewhere in the message, usually the option and the value that was
  // given.
  std::vector<std::string> named;  // what the message must name
};

// GoogleTest finds this function through the argument's namespace and uses it to print the
// parameter, so it must stay in the same namespace as BadArguments.
void PrintTo(const BadArguments& c, std::ostream* out) { *out << c.name; }

class CommandLineRefuses : public ::testing::TestWithParam<BadArguments> {};

TEST_P(CommandLineRefuses, WithAMessageNamingTheArgument) {
  const BadArguments& c = GetParam();
  engine::AppConfig config;
  std::string error;
  EXPECT_FALSE(app::ParseCommandLine(c.args, config, error));
  // Every part is checked on its own, so the wording and order of the message may change as long
  // as all parts remain.
  for (const std::string& part : c.named)
    EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' in: " << error;
}

// Very short values are expected with their quotes, as in 'x' or '0', since a bare character could
// also match an unrelated word of the message. The function at the end supplies the test names,
// which GoogleTest requires to be unique and made of letters, digits and underscores. A row can
// therefore be run alone, for example
// BadArguments/CommandLineRefuses.WithAMessageNamingTheArgument/FixedDtZero.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, CommandLineRefuses,
    ::testing::Values(BadArguments{"UnknownOption", {"--headless", "--bogus"}, {"--bogus"}},
                      BadArguments{"FramesNotANumber", {"--frames", "x"}, {"--frames", "'x'"}},
                      BadArguments{"FramesNegative", {"--frames", "-3"}, {"--frames", "-3"}},
                      BadArguments{"FramesTrailingJunk", {"--frames", "5x"}, {"--frames", "5x"}},
                      BadArguments{"FramesMissingValue", {"--headless", "--frames"}, {"--frames"}},
                      BadArguments{"FixedDtZero", {"--fixed-dt", "0"}, {"--fixed-dt", "'0'"}},
                      BadArguments{"FixedDtNotANumber", {"--fixed-dt", "nan"}, {"--fixed-dt", "nan"}},
                      BadArguments{"WindowWithoutX", {"--window", "540"}, {"--window", "540"}},
                      BadArguments{"WindowZeroWide", {"--window", "0x960"}, {"--window", "0x960"}},
                      BadArguments{"SafeAreaThreeEdges", {"--safe-area", "1,2,3"}, {"--safe-area", "'1,2,3'"}},
                      BadArguments{"SafeAreaNegative", {"--safe-area", "0,0,-4,0"}, {"--safe-area", "0,0,-4,0"}},
                      BadArguments{"SafeAreaFiveEdges", {"--safe-area", "1,2,3,4,5"}, {"--safe-area", "1,2,3,4,5"}},
                      BadArguments{"DumpTreeWithoutFile", {"--dump-tree", "12"}, {"--dump-tree", "12"}},
                      BadArguments{
                          "ScreenshotBadFrame", {"--screenshot", "a:shot.png"}, {"--screenshot", "a:shot.png"}},
                      BadArguments{"SeedNegative", {"--seed", "-1"}, {"--seed", "-1"}},
                      BadArguments{"TraceMissingValue", {"--trace"}, {"--trace"}},
                      // An empty value is never taken for "none": it is a caller's mistake.
                      BadArguments{"PrefsEmpty", {"--prefs", ""}, {"--prefs", "empty"}},
                      BadArguments{"GotoEmpty", {"--goto", ""}, {"--goto", "empty"}},
                      BadArguments{"ReplayEmpty", {"--replay", ""}, {"--replay", "empty"}},
                      BadArguments{"RecordEmpty", {"--record", ""}, {"--record", "empty"}},
                      BadArguments{"TraceEmpty", {"--trace", ""}, {"--trace", "empty"}},
                      BadArguments{"FramesEmpty", {"--frames", ""}, {"--frames"}},
                      BadArguments{"ScreenshotEmpty", {"--screenshot", ""}, {"--screenshot"}}),
    [](const ::testing::TestParamInfo<BadArguments>& info) { return std::string(info.param.name); });

// Gives every option a value that is easy to tell apart, so a value that lands in the wrong field
// shows up.
TEST(CommandLine, EveryOptionReachesTheConfiguration) {
  engine::AppConfig config;
  std::string error;
  ASSERT_TRUE(app::ParseCommandLine(
      {"--headless", "--frames", "600",         "--fixed-dt",  "0.02",         "--window",     "320x480",
       "--prefs",    "p.json",   "--goto",      "Level_3",     "--replay",     "in.jsonl",     "--record",
       "out.jsonl",  "--trace",  "t.jsonl",     "--dump-tree", "12:tree.json", "--screenshot", "30:shot.png",
       "--seed",     "42",       "--safe-area", "96,0,48,8"},
      config, error))
      << error;
  EXPECT_TRUE(config.headless);
  EXPECT_EQ(config.frames, 600);
  EXPECT_DOUBLE_EQ(config.fixedDt, 0.02);
  // "320x480" is width first, then height.
  EXPECT_EQ(config.width, 320);
  EXPECT_EQ(config.height, 480);
  EXPECT_EQ(config.prefsFile, "p.json");
  EXPECT_EQ(config.gotoScene, "Level_3");
  EXPECT_EQ(config.replayFile, "in.jsonl");
  EXPECT_EQ(config.recordFile, "out.jsonl");
  EXPECT_EQ(config.traceFile, "t.jsonl");
  // Fatal, because the next lines index the list.
  ASSERT_EQ(config.dumpTrees.size(), 1u);
  // "12:tree.json" is split at the colon into the frame and the file.
  EXPECT_EQ(config.dumpTrees[0].frame, 12);
  EXPECT_EQ(config.dumpTrees[0].file, "tree.json");
  ASSERT_EQ(config.screenshots.size(), 1u);
  EXPECT_EQ(config.screenshots[0].frame, 30);
  EXPECT_EQ(config.screenshots[0].file, "shot.png");
  // The four edges keep the order they were given in. The extra parentheses stop the macro from
  // splitting the braced list at its commas.
  EXPECT_EQ(config.safeArea, (engine::EdgeInsets{96, 0, 48, 8}));
  // An optional must hold a value before it is dereferenced below.
  ASSERT_TRUE(config.seed.has_value());
  EXPECT_EQ(*config.seed, 42u);
}

// The two kinds of option are mixed on purpose: each goes to its own list.
TEST(CommandLine, DumpTreeAndScreenshotMayBeGivenMoreThanOnce) {
  engine::AppConfig config;
  std::string error;
  ASSERT_TRUE(app::ParseCommandLine(
      {"--dump-tree", "5:a.json", "--screenshot", "7:a.png", "--dump-tree", "2:b.json", "--screenshot", "7:b.png"},
      config, error))
      << error;
  ASSERT_EQ(config.dumpTrees.size(), 2u);
  // The lists keep the order of the command line and are not sorted by frame: 5 stays ahead of 2.
  EXPECT_EQ(config.dumpTrees[0].frame, 5);
  EXPECT_EQ(config.dumpTrees[0].file, "a.json");
  EXPECT_EQ(config.dumpTrees[1].frame, 2);
  EXPECT_EQ(config.dumpTrees[1].file, "b.json");
  // Both screenshots ask for frame 7, and the second must not replace the first.
  ASSERT_EQ(config.screenshots.size(), 2u);
  EXPECT_EQ(config.screenshots[0].file, "a.png");
  EXPECT_EQ(config.screenshots[1].frame, 7);
  EXPECT_EQ(config.screenshots[1].file, "b.png");
}

TEST(CommandLine, GotoTargetsResolveToScenePaths) {
  struct Case {
    const char* target;
    const char* path;
  };
  // Level names go to the Levels folder, other scene names directly under Scenes, and a full path
  // comes back unchanged. Level_10 shows that a number of two digits works like one.
  const Case cases[] = {
      {"Level_3", "Assets/Scenes/Levels/Level_3.scene"},
      {"Level_10", "Assets/Scenes/Levels/Level_10.scene"},
      {"HomeScene", "Assets/Scenes/HomeScene.scene"},
      {"TitleScene", "Assets/Scenes/TitleScene.scene"},
      {"Assets/Scenes/Levels/Level_2.scene", "Assets/Scenes/Levels/Level_2.scene"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ResolveGotoTarget(c.target), c.path) << c.target;
}

}  // namespace
