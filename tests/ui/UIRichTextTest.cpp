/*
 * Checks how marked-up text is cut into runs that each carry their own style, and how the same
 * text reads with its tags removed. A table pairs each input with the runs it must give, including
 * text whose tags are malformed and must survive as ordinary characters.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIRichText.h"

namespace {
using engine::Color;
using engine::UIRichText;

// The defaults describe an unstyled white run, so a table row names only what differs. A size of 0
// means that no size tag applied.
struct Expected {
  std::string text;
  bool bold = false, italic = false;
  Color color = Color::White();
  float size = 0;
};

TEST(UIRichText, ParsesTagsIntoRuns) {
  // The alpha byte 80 in hexadecimal is 128, hence 128 / 255 for the half transparent blue.
  const Color red{1, 0, 0, 1}, halfBlue{0, 0, 1, 128 / 255.0f}, base{0.2f, 0.4f, 0.6f, 1};
  struct Case {
    std::string text;
    Color base;
    std::vector<Expected> runs;
  } cases[] = {
      {"plain", Color::White(), {{"plain"}}},
      {"", Color::White(), {}},
      {"a <b>bold</b> word", Color::White(), {{"a "}, {"bold", true}, {" word"}}},
      {"<i>it</i><b><i>both</i></b>", Color::White(), {{"it", false, true}, {"both", true, true}}},
      {"<color=#ff0000>red</color> and <color=#0000ff80>blue</color>",
       Color::White(),
       {{"red", false, false, red}, {" and "}, {"blue", false, false, halfBlue}}},
      {"<size=40>big</size>small", Color::White(), {{"big", false, false, Color::White(), 40}, {"small"}}},
      {"untagged takes the base", base, {{"untagged takes the base", false, false, base}}},
      {"<b>one<color=#ff0000>two</color></b>", Color::White(), {{"one", true}, {"two", true, false, red}}},
      // Unknown, broken and unclosed tags are shown as written.
      {"<u>under</u>", Color::White(), {{"<u>under</u>"}}},
      {"<b>never closed", Color::White(), {{"<b>never closed"}}},
      {"closed </b> only", Color::White(), {{"closed </b> only"}}},
      {"<color=red>x</color>", Color::White(), {{"<color=red>x</color>"}}},
      {"<size=abc>x</size>", Color::White(), {{"<size=abc>x</size>"}}},
      {"1 < 2 and 3 > 2", Color::White(), {{"1 < 2 and 3 > 2"}}},
      {"<b><i>x</b>", Color::White(), {{"<i>x", true}}},
      {"中文<b>加粗</b>", Color::White(), {{"中文"}, {"加粗", true}}},
  };
  for (const Case& c : cases) {
    std::vector<UIRichText::Run> runs = UIRichText::Parse(c.text, c.base);
    // Must be fatal: the loop below indexes both lists by the same i, and a shorter one would be
    // read past its end.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
      EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text << " run " << i;
      EXPECT_EQ(runs[i].italic, c.runs[i].italic) << c.text << " run " << i;
      // Colour channels come from a division by 255, so they are compared with a tolerance, while
      // text, flags and size must match exactly.
      EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-4f) << c.text << " run " << i;
      EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-4f) << c.text << " run " << i;
      EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-4f) << c.text << " run " << i;
      EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-4f) << c.text << " run " << i;
      EXPECT_EQ(runs[i].size, c.runs[i].size) << c.text << " run " << i;
    }
  }
}

TEST(UIRichText, PlainTextDropsTheTagsOnly) {
  UIRichText t;
  // The b and color tags are understood and vanish; u is not a known tag, so it stays in the plain
  // text just as Parse keeps it in a run.
  t.text = "<b>Level</b> <color=#ffcc00>3</color> <u>x</u>";
  EXPECT_EQ(t.PlainText(), "Level 3 <u>x</u>");
}

}  // namespace
