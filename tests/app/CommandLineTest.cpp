/*
 * Feeds argument lists to app::ParseCommandLine and checks either the engine::AppConfig it fills
 * or the message it refuses with; the last test maps --goto targets to scene paths through
 * app::ResolveGotoTarget. No test here starts the game. Refusals that follow from the arguments
 * alone run as rows of one parameterised test, while those about two options on one file first lay
 * out real files and links in a temporary folder. Each parse gets a new configuration and error
 * string, because the repeatable options add to lists and a reused object would carry entries from
 * one case into the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/runtime/AppConfig.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// One command line that must be refused: the arguments without a program name, and the pieces its
// message must hold.
struct BadArguments {
  // Becomes the last part of the googletest name, so it may hold only letters, digits and
  // underscores and must differ from the name of every other row.
  const char* name;
  std::vector<std::string> args;
  // Each piece is searched for by itself, in no set order. A piece with quotes in it, such as
  // '540x960 ', also pins where the value starts and ends, so a trailing blank has to show in the
  // message.
  std::vector<std::string> named;  // what the message must name
};

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BadArguments. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const BadArguments& c, std::ostream* out) { *out << c.name; }

class CommandLineRefuses : public ::testing::TestWithParam<BadArguments> {};

// Only the result and the message are checked. What a refused parse leaves in `config` is not
// pinned down here, so callers should not read it after a false.
TEST_P(CommandLineRefuses, WithAMessageNamingTheArgument) {
  const BadArguments& c = GetParam();
  engine::AppConfig config;
  std::string error;
  EXPECT_FALSE(app::ParseCommandLine(c.args, config, error));
  for (const std::string& part : c.named)
    EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' in: " << error;
}

// The safe-area rows are measured in a 540x960 view unless --window says otherwise. The first and
// third numbers come off the height, the second and fourth off the width, and at least half of
// each must remain. So 241,0,240,0 leaves 960 - 481 = 479, one short of 480. In the 90x160 window
// 96,0,48,8 leaves 90 - 8 = 82 by 160 - 144 = 16, where 80 is needed. That row gives --window
// after --safe-area, so the check can only be made once the whole list has been read.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, CommandLineRefuses,
    ::testing::Values(
        BadArguments{"UnknownOption", {"--headless", "--bogus"}, {"--bogus"}},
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
        BadArguments{"ScreenshotBadFrame", {"--screenshot", "a:shot.png"}, {"--screenshot", "a:shot.png"}},
        BadArguments{"SeedNegative", {"--seed", "-1"}, {"--seed", "-1"}},
        BadArguments{"TraceMissingValue", {"--trace"}, {"--trace"}},
        // An empty value is never taken for "none": it is a caller's mistake.
        BadArguments{"PrefsEmpty", {"--prefs", ""}, {"--prefs", "empty"}},
        BadArguments{"GotoEmpty", {"--goto", ""}, {"--goto", "empty"}},
        BadArguments{"ReplayEmpty", {"--replay", ""}, {"--replay", "empty"}},
        BadArguments{"RecordEmpty", {"--record", ""}, {"--record", "empty"}},
        BadArguments{"TraceEmpty", {"--trace", ""}, {"--trace", "empty"}},
        BadArguments{"FramesEmpty", {"--frames", ""}, {"--frames"}},
        BadArguments{"ScreenshotEmpty", {"--screenshot", ""}, {"--screenshot"}},
        // Frames count from 1: a frame 0 never comes, and the run failed at its end.
        BadArguments{"ScreenshotAtFrameZero", {"--screenshot", "0:shot.png"}, {"--screenshot", "0:shot.png"}},
        BadArguments{"DumpTreeAtFrameZero", {"--dump-tree", "0:tree.json"}, {"--dump-tree", "0:tree.json"}},
        // A number is its digits alone: a blank or a sign at either end is refused
        // (leading ones were taken, trailing ones refused).
        BadArguments{"WindowLeadingBlank", {"--window", " 540x960"}, {"--window", "' 540x960'"}},
        BadArguments{"WindowTrailingBlank", {"--window", "540x960 "}, {"--window", "'540x960 '"}},
        BadArguments{"WindowBlankBeforeHeight", {"--window", "540x 960"}, {"--window"}},
        BadArguments{"WindowPlusSign", {"--window", "+540x960"}, {"--window", "+540x960"}},
        BadArguments{"SafeAreaBlankAfterComma", {"--safe-area", "0, 0,0,0"}, {"--safe-area"}},
        BadArguments{"SafeAreaTrailingBlank", {"--safe-area", "0,0,0,0 "}, {"--safe-area"}},
        BadArguments{"SafeAreaPlusSign", {"--safe-area", "+5,0,0,0"}, {"--safe-area", "+5,0,0,0"}},
        BadArguments{"FramesLeadingBlank", {"--frames", " 5"}, {"--frames"}},
        BadArguments{"SeedPlusSign", {"--seed", "+5"}, {"--seed"}},
        BadArguments{"FixedDtLeadingBlank", {"--fixed-dt", " 0.02"}, {"--fixed-dt"}},
        BadArguments{"FixedDtTrailingBlank", {"--fixed-dt", "0.02 "}, {"--fixed-dt"}},
        BadArguments{"ScreenshotFrameLeadingBlank", {"--screenshot", " 3:shot.png"}, {"--screenshot"}},
        // A safe area that leaves less than half the view's width or height: a blank
        // level, or the bar's buttons swapped over each other.
        BadArguments{"SafeAreaLeavesNoHeight", {"--safe-area", "959,0,0,0"}, {"--safe-area", "540x1", "270x480"}},
        BadArguments{"SafeAreaLeavesNoWidth", {"--safe-area", "0,270,0,270"}, {"--safe-area", "0x960"}},
        BadArguments{"SafeAreaOnePixelPastHalf", {"--safe-area", "241,0,240,0"}, {"--safe-area", "540x479"}},
        BadArguments{"SafeAreaOfASmallWindow",
                     {"--safe-area", "96,0,48,8", "--window", "90x160"},
                     {"--safe-area", "82x16 of the 90x160 view"}},
        BadArguments{"DeviceLanguagesEmptyTag", {"--device-languages", "ja,,en"}, {"--device-languages", "'ja,,en'"}},
        BadArguments{"DeviceLanguagesNotATag", {"--device-languages", "ja JP"}, {"--device-languages", "'ja JP'"}}),
    [](const ::testing::TestParamInfo<BadArguments>& info) { return std::string(info.param.name); });

// All options go through one call, which also shows that they do not get in each other's way: the
// six file names differ, so the rule against two options on one file stays out of it.
TEST(CommandLine, EveryOptionReachesTheConfiguration) {
  engine::AppConfig config;
  std::string error;
  // The safe area has to suit the window given here: 96 + 48 = 144 off 480 leaves 336, more than
  // the 240 that half the height asks for.
  ASSERT_TRUE(app::ParseCommandLine({"--headless",
                                     "--frames",
                                     "600",
                                     "--fixed-dt",
                                     "0.02",
                                     "--window",
                                     "320x480",
                                     "--prefs",
                                     "p.json",
                                     "--goto",
                                     "Level_3",
                                     "--replay",
                                     "in.jsonl",
                                     "--record",
                                     "out.jsonl",
                                     "--trace",
                                     "t.jsonl",
                                     "--dump-tree",
                                     "12:tree.json",
                                     "--screenshot",
                                     "30:shot.png",
                                     "--seed",
                                     "42",
                                     "--safe-area",
                                     "96,0,48,8",
                                     "--device-languages",
                                     "ja_JP,pt-BR,en"},
                                    config, error))
      << error;
  EXPECT_TRUE(config.headless);
  EXPECT_EQ(config.frames, 600);
  EXPECT_DOUBLE_EQ(config.fixedDt, 0.02);
  EXPECT_EQ(config.width, 320);
  EXPECT_EQ(config.height, 480);
  EXPECT_EQ(config.prefsFile, "p.json");
  EXPECT_EQ(config.gotoScene, "Level_3");
  EXPECT_EQ(config.replayFile, "in.jsonl");
  EXPECT_EQ(config.recordFile, "out.jsonl");
  EXPECT_EQ(config.traceFile, "t.jsonl");
  // The size is asserted, not just expected, because reading element 0 of an empty vector is
  // undefined behaviour.
  ASSERT_EQ(config.dumpTrees.size(), 1u);
  EXPECT_EQ(config.dumpTrees[0].frame, 12);
  EXPECT_EQ(config.dumpTrees[0].file, "tree.json");
  ASSERT_EQ(config.screenshots.size(), 1u);
  EXPECT_EQ(config.screenshots[0].frame, 30);
  EXPECT_EQ(config.screenshots[0].file, "shot.png");
  EXPECT_EQ(config.safeArea, (engine::EdgeInsets{96, 0, 48, 8}));
  // The seed is an optional, so a run without --seed can be told from one with any number, 0
  // included. It must hold a value before it is dereferenced below.
  ASSERT_TRUE(config.seed.has_value());
  EXPECT_EQ(*config.seed, 42u);
  ASSERT_TRUE(config.deviceLanguages.has_value());
  // The tags keep their order and their spelling: the underscore of ja_JP is not turned into a
  // hyphen.
  EXPECT_EQ(*config.deviceLanguages, (std::vector<std::string>{"ja_JP", "pt-BR", "en"}));
}

// The accepting side of the half-view limit. 240 + 240 = 480 of 960 and 135 + 135 = 270 of 540
// leave exactly half and pass, while the refused row with 241 and 240 is one pixel further.
TEST(CommandLine, ASafeAreaMayTakeUpToHalfTheView) {
  struct Case {
    std::vector<std::string> args;
    engine::EdgeInsets insets;
  };
  // In the 1280x720 case a 9:16 view is 720 * 9 / 16 = 405 wide, which leaves 437.5 on either
  // side. Insets of 400 end inside those bars; taken off a 540 wide view they would be refused.
  const Case cases[] = {
      {{"--safe-area", "240,135,240,135"}, {240, 135, 240, 135}},
      {{"--safe-area", "96,0,48,0"}, {96, 0, 48, 0}},
      // Beside a letterboxed view the bars take the insets: none reaches the view.
      {{"--window", "1280x720", "--safe-area", "0,400,0,400"}, {0, 400, 0, 400}},
  };
  for (const Case& c : cases) {
    engine::AppConfig config;
    std::string error;
    EXPECT_TRUE(app::ParseCommandLine(c.args, config, error)) << error;
    // The insets are stored as they were given, in window terms: the 400s come back whole even
    // though none of them reaches the view.
    EXPECT_EQ(config.safeArea, c.insets);
  }
}

// The entries keep the order of the command line and are not sorted by frame: the dump for frame 5
// stays ahead of the one for frame 2. Two screenshots may share frame 7 as long as their files
// differ.
TEST(CommandLine, DumpTreeAndScreenshotMayBeGivenMoreThanOnce) {
  engine::AppConfig config;
  std::string error;
  ASSERT_TRUE(app::ParseCommandLine(
      {"--dump-tree", "5:a.json", "--screenshot", "7:a.png", "--dump-tree", "2:b.json", "--screenshot", "7:b.png"},
      config, error))
      << error;
  ASSERT_EQ(config.dumpTrees.size(), 2u);
  EXPECT_EQ(config.dumpTrees[0].frame, 5);
  EXPECT_EQ(config.dumpTrees[0].file, "a.json");
  EXPECT_EQ(config.dumpTrees[1].frame, 2);
  EXPECT_EQ(config.dumpTrees[1].file, "b.json");
  ASSERT_EQ(config.screenshots.size(), 2u);
  EXPECT_EQ(config.screenshots[0].file, "a.png");
  EXPECT_EQ(config.screenshots[1].frame, 7);
  EXPECT_EQ(config.screenshots[1].file, "b.png");
}

// A trace over the save it was about to read emptied it; a trace and a record on one file mixed
// their lines. Two options that name one file, however spelt, are refused naming both.
TEST(CommandLine, TwoOptionsOnOneFileAreRefusedNamingBoth) {
  test::TempFolder folder;
  const std::string d = folder.Path();
  folder.Write("save.json", "{}");
  // Written for the sake of its folder: a path through sub/.. only resolves on disk when sub
  // exists.
  folder.Write("sub/keep.txt", "");
  fs::create_symlink(d + "/save.json", d + "/link.json");
  fs::create_symlink(d + "/link.json", d + "/chain.json");
  // A hard link has a path of its own and no link to follow, so comparing resolved paths cannot
  // match it with save.json; only the identity of the file on disk can.
  fs::create_hard_link(d + "/save.json", d + "/hard.json");
  // The target later.json is never created. With no file to compare, the two options can only be
  // matched by following the link to the path it names.
  fs::create_symlink(d + "/later.json", d + "/dangling.json");
  // A relative target counts from the folder that holds the link, not from the working directory,
  // so this leads to dangling.json beside it and from there to later.json.
  fs::create_symlink("dangling.json", d + "/relative-chain.json");
  // The two links point at each other, so following them never ends at a file. The parser has to
  // give up on them without hanging and without calling them one file.
  fs::create_symlink(d + "/loop-b", d + "/loop-a");
  fs::create_symlink(d + "/loop-a", d + "/loop-b");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // False marks the rows that must parse, which guard against a rule that refuses too much.
    bool refused;
  };
  const std::vector<Case> cases = {
      {"one spelling", {"--trace", d + "/save.json", "--prefs", d + "/save.json"}, true},
      {"a dot in the path", {"--prefs", d + "/save.json", "--record", d + "/./save.json"}, true},
      {"a folder and back", {"--prefs", d + "/save.json", "--trace", d + "/sub/../save.json"}, true},
      {"a link to it", {"--prefs", d + "/save.json", "--trace", d + "/link.json"}, true},
      {"a chain of links", {"--replay", d + "/chain.json", "--record", d + "/save.json"}, true},
      {"a hard link", {"--prefs", d + "/hard.json", "--screenshot", "3:" + d + "/save.json"}, true},
      {"nothing there yet", {"--trace", d + "/new.jsonl", "--record", d + "/new.jsonl"}, true},
      {"nothing there yet, a dot", {"--trace", d + "/new.jsonl", "--record", d + "/sub/.././new.jsonl"}, true},
      {"a dangling link and its target", {"--prefs", d + "/dangling.json", "--trace", d + "/later.json"}, true},
      {"a chain to a dangling link", {"--prefs", d + "/relative-chain.json", "--record", d + "/later.json"}, true},
      {"two dumps", {"--dump-tree", "2:" + d + "/t.json", "--dump-tree", "5:" + d + "/t.json"}, true},
      {"a dump and a screenshot", {"--dump-tree", "2:" + d + "/t.json", "--screenshot", "5:" + d + "/t.json"}, true},
      {"files of their own",
       {"--prefs", d + "/save.json", "--trace", d + "/t.jsonl", "--record", d + "/r.jsonl"},
       false},
      // Not files a second writer could spoil; each option's own checks take them.
      {"a device twice", {"--trace", "/dev/null", "--record", "/dev/null"}, false},
      {"a link loop twice", {"--trace", d + "/loop-a", "--record", d + "/loop-b"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AppConfig config;
    std::string error;
    EXPECT_EQ(app::ParseCommandLine(c.args, config, error), !c.refused) << error;
    // An accepted row has no message to look into. For the others the arguments are option and
    // value pairs, so the message must hold, for example, "--screenshot 3:" followed by the path
    // as typed, frame number included.
    if (!c.refused) continue;
    // The message names both options as they were given.
    for (size_t i = 0; i < c.args.size(); i += 2)
      EXPECT_NE(error.find(c.args[i] + " " + c.args[i + 1]), std::string::npos) << error;
  }
}

// Relative paths only mean something against the working directory, so the test moves into its own
// folder. That directory belongs to the whole process and has to be put back before the test
// returns, which is why the checks in between are EXPECTs: an ASSERT would return early and leave
// later tests in the wrong place.
TEST(CommandLine, TwoRelativeSpellingsOfOneFileAreRefused) {
  test::TempFolder folder;
  std::string before = fs::current_path().string();
  fs::current_path(folder.Path());
  engine::AppConfig config;
  std::string error;
  EXPECT_FALSE(app::ParseCommandLine({"--trace", "x.json", "--prefs", "./x.json"}, config, error));
  // The message puts --prefs first although --trace was given first, so its order does not follow
  // the command line.
  EXPECT_NE(error.find("--prefs ./x.json and --trace x.json name one file"), std::string::npos) << error;
  fs::current_path(before);
}

// A bare name gets its folder and ending added, with Level_ names going to the Levels subfolder,
// and a target that is already a full scene path comes back unchanged.
TEST(CommandLine, GotoTargetsResolveToScenePaths) {
  struct Case {
    const char* target;
    const char* path;
  };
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
