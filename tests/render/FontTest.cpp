#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/AssetStore.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "support/TempAssetRoot.h"

namespace {
using engine::Font;
using engine::TextAlign;

TEST(Font, MeasuresChineseAndWrapsLongText) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font);
  const int lineHeight = font->LineHeight(32);
  EXPECT_GT(lineHeight, 30);
  engine::Vec2 size = font->Measure("你好，世界", 32, false, false);
  EXPECT_GT(size.x, 5 * 24.0f) << "five wide glyphs";
  EXPECT_GT(size.y, 0);
  EXPECT_GT(font->Measure("你好，世界", 32, true, false).x, 0);

  const std::string poem = "床前明月光，疑是地上霜。举头望明月，低头思故乡。";
  // A wrap width of 0 sets no limit: the poem stays on one line, so its height is below two line
  // heights.
  std::shared_ptr<engine::Texture> one = font->Render(poem, 32, false, false, 0, TextAlign::TopLeft);
  std::shared_ptr<engine::Texture> wrapped = font->Render(poem, 32, false, false, 200, TextAlign::Center);
  ASSERT_TRUE(one && wrapped);
  EXPECT_LT(one->Height(), lineHeight * 2);
  EXPECT_GE(wrapped->Height(), lineHeight * 3) << "24 glyphs of 32 px in 200 px take at least four lines";
  EXPECT_LE(wrapped->Width(), 200);
  // Shared pointers compare by identity, so the same arguments must give back the very texture
  // held in wrapped, not an equal copy. The next check changes the alignment alone and must get
  // another texture.
  EXPECT_EQ(font->Render(poem, 32, false, false, 200, TextAlign::Center), wrapped) << "cached";
  EXPECT_NE(font->Render(poem, 32, false, false, 200, TextAlign::Left), wrapped) << "alignment is in the key";
}

// Memory follows what is shown: a text no frame drew for ten seconds leaves the cache when the
// next one is drawn, and one drawn in every frame stays.
TEST(Font, ATextNotDrawnForTenSecondsLeavesTheCache) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font);
  engine::Time::Reset();
  std::weak_ptr<engine::Texture> left = font->Render("一段不再显示的话", 30, false, false, 0, TextAlign::Left);
  std::weak_ptr<engine::Texture> shown = font->Render("一直显示的话", 30, false, false, 0, TextAlign::Left);
  for (int frame = 0; frame < 11 * 60; ++frame) {
    engine::Time::BeginFrame(1.0 / 60);
    EXPECT_EQ(font->Render("一直显示的话", 30, false, false, 0, TextAlign::Left), shown.lock());
  }
  EXPECT_FALSE(left.expired()) << "nothing new was drawn: nothing is let go";
  font->Render("新的一段话", 30, false, false, 0, TextAlign::Left);
  EXPECT_TRUE(left.expired());
  EXPECT_FALSE(shown.expired());
  engine::Time::Reset();
}

// Text that is empty, only a line break, or not UTF-8 is measured and drawn like its plain
// equivalent: nothing is one empty line, a break starts a second, each byte that is not part of
// a whole character shows as one replacement glyph (U+FFFD), a carriage return is dropped and a
// NUL ends the text.
TEST(Font, EmptyAndBrokenTextAreDrawnAsTheirPlainEquivalent) {
  std::shared_ptr<Font> font = Font::Default();
  const int line = font->LineHeight(20);
  const std::string replacement = "\xef\xbf\xbd";
  struct Case {
    std::string text, plain;
  };
  const Case cases[] = {
      {"ok\xff\xfe\xc3", "ok" + replacement + replacement + replacement},
      {std::string("\xe4\xbd", 2), replacement + replacement},  // a character cut short
      {"\xff", replacement},
      {"a\r\nb", "a\nb"},             // a carriage return is dropped
      {std::string("a\0b", 3), "a"},  // the text ends at a NUL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(font->Measure(c.text, 20, false, true), font->Measure(c.plain, 20, false, true));
    std::shared_ptr<engine::Texture> broken = font->Render(c.text, 20, false, false, 0, TextAlign::TopLeft);
    std::shared_ptr<engine::Texture> plain = font->Render(c.plain, 20, false, false, 0, TextAlign::TopLeft);
    ASSERT_TRUE(broken && plain);
    EXPECT_EQ(broken->Width(), plain->Width());
    EXPECT_EQ(broken->Height(), plain->Height());
  }
  EXPECT_EQ(font->Measure("", 20, false, true), engine::Vec2(0, static_cast<float>(line)));
  EXPECT_EQ(font->Measure("\n", 20, false, true), engine::Vec2(0, static_cast<float>(2 * line)));
  // A texture has at least a pixel: nothing is drawn as one pixel wide and a line tall.
  for (const std::string& text : {std::string(), std::string("\n")}) {
    std::shared_ptr<engine::Texture> t = font->Render(text, 20, true, true, 50, TextAlign::BottomRight);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 1);
    EXPECT_EQ(t->Height(), text.empty() ? line : 2 * line);
  }
  std::string error;
  EXPECT_EQ(Font::Load("Assets/Fonts/none.ttf", error), nullptr);
  EXPECT_NE(error.find("none.ttf"), std::string::npos);
}

// Bold text in the game's font comes from its bold cut, outline for outline: the same widths as
// that face drawn plainly, not the regular face emboldened.
TEST(Font, DrawsBoldTextWithTheBoldFace) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font->HasBoldFace());
  std::string error;
  // The bold file is loaded as a font of its own and drawn with bold off, which makes it the
  // reference for the default font with bold on.
  std::shared_ptr<Font> boldCut = Font::Load("Assets/Fonts/Game-Bold.otf", error);
  ASSERT_TRUE(boldCut) << error;
  const std::string text = "谜题盒子 Riddlebox 10";
  for (int size : {24, 48, 96}) {
    SCOPED_TRACE(size);
    engine::Vec2 bold = font->Measure(text, size, true, false);
    EXPECT_EQ(bold, boldCut->Measure(text, size, false, false));
    // Without this check the test would also pass if both files held the same widths.
    EXPECT_NE(bold, font->Measure(text, size, false, false));
    std::shared_ptr<engine::Texture> drawn = font->Render(text, size, true, false, 0, TextAlign::Center);
    std::shared_ptr<engine::Texture> plain = boldCut->Render(text, size, false, false, 0, TextAlign::Center);
    ASSERT_TRUE(drawn && plain);
    EXPECT_EQ(drawn->Width(), plain->Width());
    EXPECT_EQ(drawn->Height(), plain->Height());
  }
}

// A loaded font takes "Name-Bold.ext" beside it as its bold face; without one, bold is emboldened.
TEST(Font, ALoadedFontFindsItsBoldFaceBesideIt) {
  auto bytesOf = [](const std::string& path) {
    std::ifstream in(engine::AssetStore::FilePath(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // Both files are read before the temporary root is made, because asset paths then lead to a
  // folder that holds just what the test writes. A file that can't be opened reads as an empty
  // string, which the next line catches.
  const std::string regular = bytesOf("Assets/Fonts/Game.otf"), bold = bytesOf("Assets/Fonts/Game-Bold.otf");
  ASSERT_FALSE(regular.empty() || bold.empty());
  test::TempAssetRoot root;
  // Lone and Pair get the same regular bytes, so a difference between their bold text can only
  // come from the neighbouring bold file.
  root.Write("Assets/Fonts/Lone.otf", regular);
  root.Write("Assets/Fonts/Pair.otf", regular);
  root.Write("Assets/Fonts/Pair-Bold.otf", bold);
  std::string error;
  std::shared_ptr<Font> lone = Font::Load("Assets/Fonts/Lone.otf", error);
  std::shared_ptr<Font> pair = Font::Load("Assets/Fonts/Pair.otf", error);
  std::shared_ptr<Font> pairBold = Font::Load("Assets/Fonts/Pair-Bold.otf", error);
  ASSERT_TRUE(lone && pair && pairBold) << error;
  EXPECT_FALSE(lone->HasBoldFace());
  EXPECT_TRUE(pair->HasBoldFace());

  const std::string text = "Level 10";
  EXPECT_GT(lone->Measure(text, 40, true, false).x, lone->Measure(text, 40, false, false).x) << "emboldened";
  EXPECT_EQ(pair->Measure(text, 40, true, false), pairBold->Measure(text, 40, false, false));
  EXPECT_NE(pair->Measure(text, 40, true, false), lone->Measure(text, 40, true, false));
}

}  // namespace
