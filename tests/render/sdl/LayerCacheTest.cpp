// The layer cache against frames drawn whole: small scenes of quads drawn by three off-screen
// renderers at once (whole frames, cached still layers, changed rectangles over the kept back
// buffer) must give the same picture in every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/TempAssetRoot.h"

namespace {
using engine::Color;
using engine::LayerCache;
using engine::Rect;
using engine::Renderer;
using engine::Texture;
using engine::Vec2;
using engine::Vec4;

// Side of the square surface in pixels. The scenes spell out 64 themselves, so a change here must
// be carried into their coordinates; Worst also divides by it to find rows.
constexpr int Size = 64;

// A round picture whose edge shows how finely it was rasterised.
const char* const Dot =
    "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8' viewBox='0 0 8 8'>"
    "<circle cx='4' cy='4' r='3.3' fill='#c03060'/></svg>";

/// The pictures of one renderer: each its own, as a texture belongs to one renderer at a time.
struct Art {
  std::shared_ptr<Texture> checker, dot;
};

using Scene = std::function<void(Renderer&, const Art&, int frame)>;

// Writes the corners in order around the rectangle from (x, y), so neighbours in the array share
// an edge.
void Corners(float x, float y, float w, float h, Vec2 out[4]) {
  out[0] = {x, y};
  out[1] = {x + w, y};
  out[2] = {x + w, y + h};
  out[3] = {x, y + h};
}

void Fill(Renderer& r, float x, float y, float w, float h, Color c) {
  Vec2 q[4];
  Corners(x, y, w, h, q);
  r.FillQuad(q, c);
}

void Picture(Renderer& r, Texture* t, float x, float y, float w, float h, Color tint = Color::White()) {
  Vec2 q[4];
  Corners(x, y, w, h, q);
  r.DrawQuad(t, q, Vec4(0, 0, 1, 1), tint);
}

// Squares alternate between v = 230 (blue 25) and v = 40 (blue 215). The left four columns are
// opaque and the right four have alpha 160, so one picture tests both covering and blending.
std::shared_ptr<Texture> Checker() {
  std::vector<unsigned char> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      unsigned char v = (x + y) % 2 ? 230 : 40;
      px.insert(px.end(), {v, 120, static_cast<unsigned char>(255 - v), static_cast<unsigned char>(x < 4 ? 255 : 160)});
    }
  return Texture::FromPixels(8, 8, px);
}

// One animated scene. Each renderer calls draw separately for the same frame, so the result may
// depend only on the frame number and the art, never on state kept between calls.
struct Case {
  const char* name;
  int frames;
  Scene draw;
};

// OnlyTheChangedButtonIsDrawnAgain takes its scene from index 1, so the order matters.
const Case Cases[] = {
    {"a square moving under a still picture drawn after it", 40,
     [](Renderer& r, const Art& a, int f) {
       r.Clear({0.2f, 0.3f, 0.4f, 1});
       Picture(r, a.checker.get(), 0, 0, 64, 64);
       // Runs from x = -4 at frame 0 to 54.5 at frame 39, where its right edge is 66.5: it crosses
       // both sides of the surface, mostly at fractional positions.
       Fill(r, static_cast<float>(f) * 1.5f - 4, 20.25f, 12, 12, {1, 0.8f, 0, 0.7f});
       Picture(r, a.checker.get(), 24, 16, 20, 20, {1, 1, 1, 0.6f});
     }},
    {"a pulsing button with still text beside it, as on the title", 70,
     [](Renderer& r, const Art& a, int f) {
       r.Clear({0.9f, 0.85f, 0.8f, 1});
       Picture(r, a.checker.get(), 0, 0, 64, 64, {1, 1, 1, 0.5f});
       // Half the button's side, between 10 and 18. At its largest the button spans y 22 to 58, so
       // it never touches the bar at y 4 to 12.
       float s = 14 + 4 * std::sin(static_cast<float>(f) * 0.4f);
       Picture(r, a.dot.get(), 32 - s, 40 - s, 2 * s, 2 * s);
       Fill(r, 8, 4, 48, 8, {0.3f, 0.2f, 0.4f, 1});
     }},
    {"a picture that comes and goes in the middle of the frame", 30,
     [](Renderer& r, const Art& a, int f) {
       r.Clear({0, 0, 0, 1});
       Fill(r, 0, 0, 64, 32, {0.1f, 0.6f, 0.2f, 1});
       // Absent in frames 0 to 3, present in 4 to 7, and so on: the number of draws changes, not
       // just their contents.
       if ((f / 4) % 2) Picture(r, a.checker.get(), 10, 10, 30, 30);
       Fill(r, 20, 20, 30, 30, {0.9f, 0.1f, 0.1f, 0.5f});
     }},
    {"still content under a clip that slides, as a scrolled list", 30,
     [](Renderer& r, const Art& a, int f) {
       r.Clear({1, 1, 1, 1});
       Rect clip{static_cast<float>(f) - 10.5f, 8, 30, 40};
       r.SetClip(&clip);
       for (int i = 0; i < 4; ++i) Picture(r, a.checker.get(), static_cast<float>(i) * 16, 8, 14, 40);
       // The clip stays in force until it is reset; without this the bar below would be cut too.
       r.SetClip(nullptr);
       Fill(r, 0, 52, 64, 12, {0.2f, 0.2f, 0.2f, 1});
     }},
    {"the background colour changes under still pictures", 20,
     [](Renderer& r, const Art& a, int f) {
       r.Clear(f < 10 ? Color{0.5f, 0, 0, 1} : Color{0, 0, 0.5f, 1});
       Picture(r, a.checker.get(), 4, 4, 20, 20);
       Picture(r, a.dot.get(), 30, 30, 16, 16);
     }},
    {"a picture rasterised finer for a growing copy of it changes the still copy too", 30,
     [](Renderer& r, const Art& a, int f) {
       r.Clear({1, 1, 1, 1});
       Picture(r, a.dot.get(), 2, 2, 9, 9);
       // Grows from 6 to 58.2 with its far corner fixed at (60, 60), so from frame 24 it also
       // overlaps the still copy.
       float s = 6 + static_cast<float>(f) * 1.8f;
       Picture(r, a.dot.get(), 60 - s, 60 - s, s, s);
     }},
    {"copies of a picture before and after one that grows and rasterises it finer in mid-frame", 30,
     [](Renderer& r, const Art& a, int f) {
       r.Clear({1, 1, 1, 1});
       Picture(r, a.dot.get(), 4, 40, 20, 20);
       float s = 8 + static_cast<float>(f) * 1.5f;
       Picture(r, a.dot.get(), 14, 14, s, s);
       Picture(r, a.dot.get(), 40, 4, 20, 20);
       Picture(r, a.dot.get(), 40, 40, 20, 20);
     }},
    {"a fade over everything, then still", 30,
     [](Renderer& r, const Art& a, int f) {
       r.Clear({0.3f, 0.3f, 0.3f, 1});
       Picture(r, a.checker.get(), 0, 0, 64, 64);
       // Rises from 0 to 14/15 over fifteen frames, then holds at 1, leaving the second half of
       // the run without any change.
       float alpha = f < 15 ? static_cast<float>(f) / 15.0f : 1.0f;
       Fill(r, 0, 0, 64, 64, {0.1f, 0.05f, 0.2f, 0.6f * alpha});
       // The added 1 keeps the quad from having no size at frame 0.
       Picture(r, a.dot.get(), 20, 20, 24 * alpha + 1, 24 * alpha + 1);
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the scene's name in place of the
// object's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Members are destroyed in reverse order, so the art releases its textures before the renderer
// goes.
struct Drawer {
  LayerCache mode;
  std::unique_ptr<Renderer> renderer;
  Art art;
  std::vector<unsigned char> pixels;
};

// The largest difference of one channel between two pictures, and where (y down).
int Worst(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int& x, int& y) {
  int worst = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    int d = std::abs(a[i] - b[i]);
    if (d > worst) {
      worst = d;
      // Four bytes make a pixel: byte 1030 is in pixel 257, which is x 1, y 4.
      x = static_cast<int>(i / 4 % Size);
      y = static_cast<int>(i / 4 / Size);
    }
  }
  // Pictures of unequal size count as the greatest difference, so a short or empty read cannot
  // pass as a match.
  return a.size() == b.size() ? worst : 255;
}

class LayerCacheTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayerCacheTest, DrawsEveryFrameAsDrawnWhole) {
  test::TempAssetRoot files;
  std::vector<Drawer> drawers;
  for (LayerCache mode : {LayerCache::Off, LayerCache::Layers, LayerCache::Kept}) {
    Drawer d{mode, engine::CreateOffscreenRenderer(Size, Size), {}, {}};
    ASSERT_TRUE(d.renderer);
    d.renderer->SetLayerCache(mode);
    // Had a renderer settled on another mode, the comparison below could pass without testing this
    // one.
    ASSERT_EQ(d.renderer->ActiveLayerCache(), mode) << "an off-screen surface keeps what was drawn";
    // A separate path for each mode keeps the dots apart even if loads of one path were to share a
    // texture.
    const std::string dot = "Assets/Art/dot_" + std::to_string(static_cast<int>(mode)) + ".svg";
    files.Write(dot, Dot);
    std::string error;
    d.art = {Checker(), Texture::Load(dot, error)};
    ASSERT_TRUE(d.art.dot) << error;
    drawers.push_back(std::move(d));
  }
  const Case& c = GetParam();
  for (int f = 0; f < c.frames; ++f) {
    for (Drawer& d : drawers) {
      c.draw(*d.renderer, d.art, f);
      std::string error;
      // Read before Present, so the comparison is of the frame just drawn.
      ASSERT_TRUE(d.renderer->ReadPixels(d.pixels, error)) << error;
      d.renderer->Present();
    }
    // Index 0 is the uncached renderer, the reference for the other two.
    for (size_t i = 1; i < drawers.size(); ++i) {
      int x = 0, y = 0;
      int worst = Worst(drawers[0].pixels, drawers[i].pixels, x, y);
      // A difference of one step in 255 is tolerated. The assertion ends the test at the first bad
      // frame.
      ASSERT_LE(worst, 1) << c.name << ": frame " << f << " with the cache "
                          << (drawers[i].mode == LayerCache::Layers ? "of layers" : "over the kept buffer")
                          << " differs by " << worst << " at " << x << "," << y << " (from the top left)";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, LayerCacheTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores, which rules
                           // out the descriptive names with their spaces and commas.
                           return "Case" + std::to_string(info.index);
                         });

// What the cache saves: on a frame where only a pulsing button changes, the layer stands for
// everything still and the kept buffer has only the button's box drawn again; once what lies
// under the button has been still for half a second, that box is a copy from a layer and the
// button.
TEST(LayerCache, OnlyTheChangedButtonIsDrawnAgain) {
  test::TempAssetRoot files;
  files.Write("Assets/Art/dot.svg", Dot);
  std::string error;
  Art art{Checker(), Texture::Load("Assets/Art/dot.svg", error)};
  ASSERT_TRUE(art.dot) << error;
  const Scene& title = Cases[1].draw;
  struct Want {
    LayerCache mode;
    int frames;
    int commands;
    float area;
  };
  // Drawn whole, the scene is four commands: clear, checker, dot and bar. The button covers at
  // most 36 by 36 of 64 by 64 pixels, about 0.32 of the surface, hence the limit of 0.5.
  for (Want want : {Want{LayerCache::Off, 10, 4, 1}, Want{LayerCache::Layers, 10, 2, 1},
                    Want{LayerCache::Kept, 10, 3, 0.5f}, Want{LayerCache::Kept, 40, 2, 0.5f}}) {
    // A new renderer for each row, so no layer or kept picture carries over; the previous one is
    // gone before the art is drawn again.
    auto r = engine::CreateOffscreenRenderer(Size, Size);
    ASSERT_TRUE(r);
    r->SetLayerCache(want.mode);
    for (int f = 0; f < want.frames; ++f) {
      title(*r, art, f);
      r->Present();
    }
    // Taken after the last Present, so it describes only the final frame, number 9 or 39.
    Renderer::FrameCost cost = r->LastFrameCost();
    EXPECT_EQ(cost.commands, want.commands) << "mode " << static_cast<int>(want.mode) << " after " << want.frames;
    EXPECT_LE(cost.area, want.area) << "mode " << static_cast<int>(want.mode);
    // Zero would satisfy the upper limit, so a frame that reports drawing nothing is ruled out
    // here.
    EXPECT_GT(cost.area, 0) << "mode " << static_cast<int>(want.mode);
  }
}

}  // namespace
