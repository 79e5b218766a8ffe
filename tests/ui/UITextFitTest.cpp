// How a plain text lays itself out in its rectangle: lines of even length that keep closing
// punctuation off the start of a line and leave no lone word at the end, and a smaller size
// where the lines would not fit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/UIText.h"
#include "engine/ui/UITextLayout.h"
#include "ui/UITestKit.h"

namespace {
using engine::UIText;

// A blank line in the middle is kept as an empty string, but a final newline adds nothing, and an
// empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Counts runs between whitespace, so a Chinese sentence written without spaces counts as one word
// however long it is.
int Words(const std::string& line) {
  std::istringstream in(line);
  int n = 0;
  for (std::string w; in >> w;) ++n;
  return n;
}

class UITextFitTest : public uitest::UIFixture {
 protected:
  // The frame runs only after text and font size are set, so the tests measure a text that has
  // already been through a frame with its final values.
  UIText* MakeText(const std::string& text, engine::Vec2 size, float fontSize) {
    UIText* t = MakeRect(canvas, "Text", size)->Owner()->Add<UIText>();
    t->text = text;
    t->fontSize = fontSize;
    app->Frame();
    return t;
  }
};

TEST_F(UITextFitTest, LinesComeOutEvenWithoutALoneLastWordOrPunctuationStartingALine) {
  struct Case {
    const char* text;
    float width, size;
  };
  const Case cases[] = {
      {"Remember every card you turn, and find all the pairs.", 390, 32},
      {"Remember every card you turn, and find all the pairs.", 390, 36},
      {"No littering! Find the right spot before you let go.", 390, 36},
      {"Everything got mixed up. Send each thing back home.", 300, 36},
      {"Something about that picture on the wall feels off...", 390, 36},
      {"记住翻开的每一张，找出所有成对的牌。", 390, 32},
      {"这盘子脏兮兮的，谁来帮它洗个澡？", 300, 36},
      {"墙上这幅画，看着总觉得哪里别扭……", 300, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.size);
    UIText* t = MakeText(c.text, {c.width, 400}, c.size);
    const UIText::Layout& layout = t->LayOut(1);
    EXPECT_TRUE(layout.fits);
    // The 400-high box leaves room for several lines, so the text has to wrap at its full size and
    // may not get its even lines by shrinking.
    EXPECT_EQ(layout.pixelSize, c.size);
    std::vector<std::string> lines = Lines(layout.lines);
    // This has to be an ASSERT: it leaves the test before lines.back() could be called on an empty
    // vector.
    ASSERT_GE(lines.size(), 2u) << "the case is meant to wrap";
    // A space in the text decides how the last line is judged. Without one it is judged by bytes:
    // these Chinese characters and marks take three bytes each in UTF-8, so a last line of "牌。" is
    // 6 bytes and fails, while one more character makes 9 and passes.
    if (std::string(c.text).find(' ') != std::string::npos)
      EXPECT_GE(Words(lines.back()), 2) << "a lone word ends " << layout.lines;
    else
      EXPECT_GT(lines.back().size(), 6u) << "a lone character ends " << layout.lines;
    auto font = engine::Font::Default();
    float widest = 0, narrowest = 1e9f;
    for (const std::string& line : lines) {
      for (const char* mark : {"，", "。", "？", "！", "…", ",", ".", "!", "?"})
        EXPECT_NE(line.rfind(mark, 0), 0u) << "'" << line << "' starts with " << mark;
      float w = font->Measure(line, static_cast<int>(c.size), false, false).x;
      EXPECT_LE(w, c.width + 0.5f) << line;
      widest = std::max(widest, w);
      narrowest = std::min(narrowest, w);
    }
    // The shortest line, the last included, must be over 45% of the widest: with a widest line of
    // 380 the narrowest has to exceed 171.
    EXPECT_GT(narrowest, widest * 0.45f) << layout.lines;
  }
}

// Where a line may break in the scripts the game speaks besides Chinese and English.
TEST(UITextLayout, BreaksJapaneseBetweenCharactersButNotBeforeSmallKanaAndKoreanAndFrenchAtTheirSpaces) {
  struct Case {
    const char* text;
    // Joined in order, the pieces give back the whole text: a space stays at the end of the piece
    // before it, and a newline is a piece of its own.
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"ちょっとー！", {"ちょっ", "とー！"}},
      {"ステージ", {"ス", "テー", "ジ"}},
      {"人々", {"人々"}},
      {"연못에 오리가 몇 마리", {"연못에 ", "오리가 ", "몇 ", "마리"}},
      {"3군데 찾기", {"3군데 ", "찾기"}},
      // A no-break space keeps French punctuation with its word.
      {"Bravo\u00a0! Tu as gagné", {"Bravo\u00a0! ", "Tu ", "as ", "gagné"}},
      {"Knopf …\nDu", {"Knopf …", "\n", "Du"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> pieces;
    engine::UITextLayout::SplitBreakable(c.text, pieces);
    EXPECT_EQ(pieces, c.pieces);
  }
}

TEST_F(UITextFitTest, ATextThatWouldOverflowIsDrawnSmallerUntilItFits) {
  struct Case {
    const char* name;
    const char* text;
    engine::Vec2 box;
    // Serves two checks: the size drops below 40 with shrinking on, and the layout reports that it
    // does not fit with shrinking off.
    bool shrinks;
  };
  const Case cases[] = {
      {"fits as it is", "Level 1", {200, 60}, false},
      {"one word too wide", "Level clear!", {150, 60}, true},
      {"a line too many for the height", "Something about that picture on the wall", {300, 50}, true},
      {"Chinese too wide", "第 10 关", {100, 60}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIText* t = MakeText(c.text, c.box, 40);
    const UIText::Layout& layout = t->LayOut(1);
    EXPECT_TRUE(layout.fits);
    // At scale 1 box units and pixels are the same, so the two compare directly, with half a pixel
    // allowed for rounding.
    EXPECT_LE(layout.size.x, c.box.x + 0.5f);
    EXPECT_LE(layout.size.y, c.box.y + 0.5f);
    EXPECT_EQ(layout.pixelSize < 40, c.shrinks) << layout.pixelSize;
    // Without shrinking it overflows, and says so.
    t->shrinkToFit = false;
    EXPECT_EQ(t->LayOut(1).fits, !c.shrinks);
    EXPECT_EQ(t->LayOut(1).pixelSize, 40);
  }
  // At twice the scale the same box takes twice the pixels.
  UIText* t = MakeText("Level clear!", {150, 60}, 40);
  int at1 = t->LayOut(1).pixelSize;
  // Sizes are whole pixels, and doubling magnifies what rounding loses: a fit of 30.9 cut to 30
  // doubles to 60, while scale 2 could reach 61.
  EXPECT_NEAR(t->LayOut(2).pixelSize, 2 * at1, 2);
}

TEST_F(UITextFitTest, TheHeightANeedsGrowsWithItsLines) {
  UIText* t = MakeText("Remember every card you turn, and find all the pairs.", {390, 40}, 36);
  // The width passed in decides the wrapping, and the box's own height of 40 does not cap the
  // result, since the wrapped text must come out above 72.
  float oneLine = t->HeightFor(2000), wrapped = t->HeightFor(390);
  EXPECT_FLOAT_EQ(oneLine, 36);
  EXPECT_GT(wrapped, 2 * 36);
  t->text = "";
  // No frame runs after the text changes, so the height must follow the current text, and an empty
  // one takes no height rather than one line's.
  EXPECT_EQ(t->HeightFor(390), 0);
}

}  // namespace
