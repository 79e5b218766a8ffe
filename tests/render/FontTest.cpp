#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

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
  std::shared_ptr<engine::Texture> one = font->Render(poem, 32, false, false, 0, TextAlign::TopLeft);
  std::shared_ptr<engine::Texture> wrapped = font->Render(poem, 32, false, false, 200, TextAlign::Center);
  ASSERT_TRUE(one && wrapped);
  EXPECT_LT(one->Height(), lineHeight * 2);
  EXPECT_GE(wrapped->Height(), lineHeight * 3) << "24 glyphs of 32 px in 200 px take at least four lines";
  EXPECT_LE(wrapped->Width(), 200);
  EXPECT_EQ(font->Render(poem, 32, false, false, 200, TextAlign::Center), wrapped) << "cached";
  EXPECT_NE(font->Render(poem, 32, false, false, 200, TextAlign::Left), wrapped) << "alignment is in the key";
}

TEST(Font, EmptyAndBrokenTextAreDrawnSafely) {
  std::shared_ptr<Font> font = Font::Default();
  for (const std::string& text : {std::string(), std::string("\n"), std::string("ok\xff\xfe\xc3"),
                                  std::string("\xe4\xbd", 2), std::string("a\0b", 3)}) {
    EXPECT_GE(font->Measure(text, 20, false, true).x, 0);
    std::shared_ptr<engine::Texture> t = font->Render(text, 20, true, true, 50, TextAlign::BottomRight);
    ASSERT_TRUE(t);
    EXPECT_GT(t->Width(), 0);
    EXPECT_GT(t->Height(), 0);
  }
  EXPECT_GT(font->Measure("ok\xff", 20, false, false).x, font->Measure("ok", 20, false, false).x)
      << "a bad byte shows as a replacement glyph";
  std::string error;
  EXPECT_EQ(Font::Load("Assets/Fonts/none.ttf", error), nullptr);
  EXPECT_NE(error.find("none.ttf"), std::string::npos);
}

}  // namespace
