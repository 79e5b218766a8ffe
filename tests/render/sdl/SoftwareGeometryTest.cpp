#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sdl/SoftwareGeometry.h"

namespace {

struct Quad {
  SDL_Vertex v[4];
};

// A parallelogram from a corner and two edges, mapping the whole texture (v down, as SDL's).
Quad Make(float x, float y, float ax, float ay, float bx, float by) {
  SDL_Color white{255, 255, 255, 255};
  Quad q;
  q.v[0] = {{x, y}, white, {0, 1}};
  q.v[1] = {{x + ax, y + ay}, white, {1, 1}};
  q.v[2] = {{x + ax + bx, y + ay + by}, white, {1, 0}};
  q.v[3] = {{x + bx, y + by}, white, {0, 0}};
  return q;
}

// Where a point of the quad's plane falls in the texture, by the quad's own affine map.
SDL_FPoint TexAt(const Quad& q, SDL_FPoint p) {
  float ax = q.v[1].position.x - q.v[0].position.x, ay = q.v[1].position.y - q.v[0].position.y;
  float bx = q.v[3].position.x - q.v[0].position.x, by = q.v[3].position.y - q.v[0].position.y;
  float dx = p.x - q.v[0].position.x, dy = p.y - q.v[0].position.y;
  float det = ax * by - ay * bx;
  float a = (dx * by - dy * bx) / det, b = (ax * dy - ay * dx) / det;
  return {q.v[0].tex_coord.x + a * (q.v[1].tex_coord.x - q.v[0].tex_coord.x) +
              b * (q.v[3].tex_coord.x - q.v[0].tex_coord.x),
          q.v[0].tex_coord.y + a * (q.v[1].tex_coord.y - q.v[0].tex_coord.y) +
              b * (q.v[3].tex_coord.y - q.v[0].tex_coord.y)};
}

float TriangleArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (b.position.y - a.position.y) * (c.position.x - a.position.x)) /
         2;
}

struct Case {
  const char* name;
  Quad quad;
  int textureW, textureH;
  int viewX, viewY, viewW, viewH, surfaceW, surfaceH;
  bool safeAsItIs;
  float visibleArea;  // of the quad inside the view; < 0 when it is not simply its whole area
};

// The full-screen title background at 1280x720 is the quad that crashed: 810x1440 texels over
// 1280x720 pixels. At 540x960 the same picture is just within range.
const Case Cases[] = {
    {"background at 540x960", Make(0, 960, 540, 0, 0, -960), 810, 1440, 0, 0, 540, 960, 540, 960, true, 540 * 960},
    {"background at 1280x720", Make(0, 720, 1280, 0, 0, -720), 810, 1440, 0, 0, 1280, 720, 1280, 720, false,
     1280 * 720},
    {"letterboxed background at 3000x3000", Make(0, 3000, 1688, 0, 0, -3000), 2531, 4500, 656, 0, 1688, 3000, 3000,
     3000, false, 1688 * 3000},
    {"turned card over a tall view", Make(600, 1500, 700, 500, -500, 700), 1024, 1024, 0, 0, 1400, 3000, 1400, 3000,
     false, 740000},
    {"fill far larger than the view", Make(-2e6f, 2e6f, 4e6f, 0, 0, -4e6f), 0, 0, 0, 0, 800, 600, 800, 600, false,
     800 * 600},
    {"small button", Make(100, 200, 96, 0, 0, -96), 192, 192, 0, 0, 540, 960, 540, 960, true, 96 * 96},
    // Square to the axes with the texture across it: every piece is one SDL would copy wrongly.
    {"background turned a quarter at 1280x720", Make(1280, 720, 0, -720, -1280, 0), 810, 1440, 0, 0, 1280, 720, 1280,
     720, false, 1280 * 720},
};

class SoftwareGeometry : public ::testing::TestWithParam<Case> {};

TEST_P(SoftwareGeometry, CutsOnlyWhatWouldOverflowIntoSafePiecesThatMapTheTextureAsTheQuad) {
  const Case& c = GetParam();
  EXPECT_EQ(engine::SoftwareSafe(c.quad.v, c.textureW, c.textureH, c.viewX, c.viewY, c.surfaceW, c.surfaceH),
            c.safeAsItIs);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  engine::CutForSoftware(c.quad.v, c.textureW, c.textureH, c.viewX, c.viewY, c.viewW, c.viewH, c.surfaceW, c.surfaceH,
                         vertices, indices);
  ASSERT_FALSE(indices.empty());
  ASSERT_EQ(indices.size() % 6, 0u);
  if (c.safeAsItIs) {
    ASSERT_EQ(vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(vertices[i].position.x, c.quad.v[i].position.x);
      EXPECT_EQ(vertices[i].position.y, c.quad.v[i].position.y);
    }
  }
  EXPECT_LT(vertices.size(), 4000u) << "pieces outside the view must be left out";
  float area = 0;
  for (size_t i = 0; i < indices.size(); i += 6) {
    const SDL_Vertex piece[4] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                                 vertices[indices[i + 5]]};
    // SDL reads two triangles as a rectangle only when they share two indices.
    if (engine::SoftwareMisreads(piece, c.textureW, c.textureH)) {
      for (size_t k = i + 3; k < i + 6; ++k)
        EXPECT_TRUE(indices[k] != indices[i] && indices[k] != indices[i + 1] && indices[k] != indices[i + 2])
            << "piece " << i / 6 << " would be copied as a rectangle";
    }
    EXPECT_TRUE(engine::SoftwareSafe(piece, c.textureW, c.textureH, c.viewX, c.viewY, c.surfaceW, c.surfaceH))
        << "piece " << i / 6;
    for (const SDL_Vertex& v : piece) {
      SDL_FPoint want = TexAt(c.quad, v.position);
      EXPECT_NEAR(v.tex_coord.x, want.x, 1e-3f);
      EXPECT_NEAR(v.tex_coord.y, want.y, 1e-3f);
    }
    area += TriangleArea(piece[0], piece[1], piece[2]) + TriangleArea(piece[0], piece[2], piece[3]);
  }
  // The pieces cover the visible part at least (pieces that reach past the view edge count whole).
  if (c.visibleArea > 0) {
    EXPECT_GE(area, c.visibleArea * 0.999f);
  }
}

INSTANTIATE_TEST_SUITE_P(, SoftwareGeometry, ::testing::ValuesIn(Cases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

}  // namespace
