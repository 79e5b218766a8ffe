#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "render/Png.h"
#include "support/TempAssetRoot.h"

namespace {
using engine::Color;
using engine::Rect;
using engine::Vec2;

// Corners go round from bottom left to bottom right, top right and top left, with y up.
void Quad(float x, float y, float w, float h, Vec2 out[4]) {
  out[0] = {x, y};
  out[1] = {x + w, y};
  out[2] = {x + w, y + h};
  out[3] = {x, y + h};
}

::testing::AssertionResult Near(std::array<int, 4> got, std::array<int, 4> want, const char* where) {
  // Each channel may be off by 3, since half intensity is 127.5 and may be rounded either way.
  for (int i = 0; i < 4; ++i)
    if (std::abs(got[i] - want[i]) > 3)
      return ::testing::AssertionFailure()
             << where << ": got " << got[0] << "," << got[1] << "," << got[2] << "," << got[3] << " want " << want[0]
             << "," << want[1] << "," << want[2] << "," << want[3];
  return ::testing::AssertionSuccess();
}

TEST(Render, OffscreenQuadsReadBackFromThePng) {
  test::TempAssetRoot files;
  auto r = engine::CreateOffscreenRenderer(64, 48);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Width(), 64);
  EXPECT_EQ(r->Height(), 48);
  r->Clear({0, 0, 1, 1});
  Vec2 c[4];
  // A red fill low on the screen (y up), half-transparent green over part of it.
  Quad(4, 4, 16, 8, c);
  r->FillQuad(c, {1, 0, 0, 1});
  // Red covers x 4 to 20 and green x 12 to 28, so x 16 shows green over red and x 24 green over
  // the blue background.
  Quad(12, 4, 16, 8, c);
  r->FillQuad(c, {0, 1, 0, 0.5f});
  // A texture in quadrants, top row first: green, white / black, white; tinted half red.
  std::vector<unsigned char> px;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool green = x < 8 && y < 8, black = x < 8 && y >= 8;
      unsigned char v = green || black ? 0 : 255;
      px.insert(px.end(), {v, static_cast<unsigned char>(green ? 255 : v), v, 255});
    }
  auto t = engine::Texture::FromPixels(16, 16, px);
  Quad(32, 24, 16, 16, c);
  // The tint multiplies each channel: green 255 times 0.5 gives about 128, while black stays
  // black.
  r->DrawQuad(t.get(), c, {0, 0, 1, 1}, {1, 0.5f, 1, 1});
  // Clipped: only the part inside the clip shows.
  Rect clip{50, 0, 4, 48};
  r->SetClip(&clip);
  // The quad spans x 40 to 64 but the clip only 50 to 54, so x 52 turns yellow and x 44 stays
  // blue.
  Quad(40, 0, 24, 20, c);
  r->FillQuad(c, {1, 1, 0, 1});
  r->SetClip(nullptr);

  std::string png = files.File("shot.png"), error;
  ASSERT_TRUE(r->SavePng(png, error)) << error;
  rendertest::Png shot;
  ASSERT_TRUE(shot.Load(png));
  ASSERT_EQ(shot.Width(), 64);
  ASSERT_EQ(shot.Height(), 48);
  EXPECT_TRUE(Near(shot.At(6, 6), {255, 0, 0, 255}, "red"));
  EXPECT_TRUE(Near(shot.At(6, 30), {0, 0, 255, 255}, "background above the red"));
  EXPECT_TRUE(Near(shot.At(16, 6), {128, 128, 0, 255}, "green blended over red"));
  EXPECT_TRUE(Near(shot.At(24, 6), {0, 128, 128, 255}, "green blended over blue"));
  EXPECT_TRUE(Near(shot.At(34, 38), {0, 128, 0, 255}, "texture's top-left texel, tinted"));
  EXPECT_TRUE(Near(shot.At(34, 26), {0, 0, 0, 255}, "texture's bottom-left texel"));
  EXPECT_TRUE(Near(shot.At(46, 26), {255, 128, 255, 255}, "texture's bottom-right texel, tinted"));
  EXPECT_TRUE(Near(shot.At(52, 10), {255, 255, 0, 255}, "inside the clip"));
  EXPECT_TRUE(Near(shot.At(44, 10), {0, 0, 255, 255}, "outside the clip"));
}

// A picture made ready ahead is the one its drawing needs: drawing it later makes nothing more,
// and a quad off the view makes nothing at all.
TEST(Render, APreparedPictureIsTheOneItsQuadDraws) {
  test::TempAssetRoot files;
  files.Write("Assets/Art/dot.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8' viewBox='0 0 8 8'>"
              "<circle cx='4' cy='4' r='3' fill='#c03060'/></svg>");
  auto r = engine::CreateOffscreenRenderer(64, 48);
  std::string error;
  auto dot = engine::Texture::Load("Assets/Art/dot.svg", error);
  ASSERT_TRUE(dot) << error;
  Vec2 c[4];
  // The quad starts at x 100, beyond the 64 wide view.
  Quad(100, 100, 40, 40, c);
  r->PrepareQuad(dot.get(), c, {0, 0, 1, 1}, false);
  EXPECT_EQ(dot->Generation(), 0u) << "off the view: nothing to make";
  Quad(8, 4, 40, 40, c);
  r->PrepareQuad(dot.get(), c, {0, 0, 1, 1}, false);
  EXPECT_EQ(dot->Generation(), 1u);
  r->Clear({0, 0, 0, 1});
  // Corners and texture rectangle match the prepared ones, so the generation must stay at 1.
  r->DrawQuad(dot.get(), c, {0, 0, 1, 1}, Color::White());
  r->Present();
  EXPECT_EQ(dot->Generation(), 1u) << "drawn with the picture made ahead";
}

// A picture turned by quarters on whole pixels shows turned, small or large enough to be cut for
// the software rasteriser: SDL's software renderer copies a quad that lies square to the axes as
// a rectangle, which can flip a texture but not turn it.
TEST(Render, OffscreenQuadTurnedByQuartersShowsThePictureTurned) {
  // Quadrants clockwise from the top left: red, green, blue, white.
  const std::array<std::array<int, 4>, 4> colours{
      {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}};
  const char* names[4] = {"top left", "top right", "bottom right", "bottom left"};
  for (int size : {16, 720}) {
    // The large one maps 1440 texels over 720 pixels: the rasteriser's range needs it cut.
    const int texels = size * 2;
    std::vector<unsigned char> px;
    for (int y = 0; y < texels; ++y)
      for (int x = 0; x < texels; ++x) {
        bool right = x >= texels / 2, bottom = y >= texels / 2;
        const auto& c = colours[bottom ? (right ? 2 : 3) : (right ? 1 : 0)];
        px.insert(px.end(), {static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                             static_cast<unsigned char>(c[2]), 255});
      }
    auto texture = engine::Texture::FromPixels(texels, texels, px);
    auto r = engine::CreateOffscreenRenderer(size, size);
    ASSERT_TRUE(r);
    const float s = static_cast<float>(size);
    const Vec2 square[4] = {{0, 0}, {s, 0}, {s, s}, {0, s}};  // bottom left, counter-clockwise
    for (int quarters = 0; quarters < 4; ++quarters) {
      // Turned counter-clockwise: the picture's bottom-left corner goes where the next one was.
      Vec2 c[4];
      for (int i = 0; i < 4; ++i) c[i] = square[(i + quarters) % 4];
      r->Clear({0, 0, 0, 1});
      r->DrawQuad(texture.get(), c, {0, 0, 1, 1}, Color::White());
      std::vector<unsigned char> rgba;
      std::string error;
      ASSERT_TRUE(r->ReadPixels(rgba, error)) << error;
      r->Present();
      // The middle of each quadrant of the view, clockwise from the top left (rows top first).
      const int q = size / 4, at[4][2] = {{q, q}, {3 * q, q}, {3 * q, 3 * q}, {q, 3 * q}};
      for (int p = 0; p < 4; ++p) {
        const unsigned char* got = &rgba[(static_cast<size_t>(at[p][1]) * size + at[p][0]) * 4];
        const std::string where =
            std::to_string(size) + " pixels turned " + std::to_string(quarters * 90) + " degrees, " + names[p];
        EXPECT_TRUE(Near({got[0], got[1], got[2], got[3]}, colours[(p + quarters) % 4], where.c_str()));
      }
    }
  }
}

}  // namespace
