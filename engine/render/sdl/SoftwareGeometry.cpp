#include "engine/render/sdl/SoftwareGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace engine {
namespace {

// SDL keeps points in half pixels (one bit of fraction).
constexpr int FixedBits = 1;
// Beyond this a float position does not even convert to SDL's int.
constexpr float FarAway = 1 << 28;
// Halving a piece this often leaves nothing a screen shows.
constexpr int MaxCuts = 40;

// A point in half pixels, in 64 bits so that a sum too large for an int can be detected instead of
// overflowing.
struct Fixed {
  int64_t x, y;
};

bool FitsInt(int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

// SDL's cross_product(a, b, c): two int products and their difference, each of which must fit.
bool Cross(const Fixed& a, const Fixed& b, int64_t cx, int64_t cy, int64_t& out) {
  int64_t p = (b.x - a.x) * (cy - a.y), q = (b.y - a.y) * (cx - a.x);
  out = p - q;
  return FitsInt(b.x - a.x) && FitsInt(cy - a.y) && FitsInt(b.y - a.y) && FitsInt(cx - a.x) && FitsInt(p) &&
         FitsInt(q) && FitsInt(out);
}

// One triangle as SDL_SW_FillTriangle / SDL_SW_BlitTriangle see it.
bool TriangleSafe(const SDL_Vertex* v[3], int textureW, int textureH, int viewX, int viewY, int surfaceW,
                  int surfaceH) {
  Fixed d[3];
  int64_t sx[3], sy[3];
  for (int i = 0; i < 3; ++i) {
    const SDL_FPoint& p = v[i]->position;
    // Written as a negated less-than so that NaN is refused too, before the casts to int below.
    if (!(std::fabs(p.x) < FarAway && std::fabs(p.y) < FarAway)) return false;
    // The fraction is dropped before the shift: x 10.7 in a view at 5 becomes (10 + 5) << 1 = 30.
    d[i] = {(static_cast<int64_t>(static_cast<int>(p.x)) + viewX) << FixedBits,
            (static_cast<int64_t>(static_cast<int>(p.y)) + viewY) << FixedBits};
    sx[i] = static_cast<int64_t>(v[i]->tex_coord.x * static_cast<float>(textureW));
    sy[i] = static_cast<int64_t>(v[i]->tex_coord.y * static_cast<float>(textureH));
  }
  int64_t area = 0;
  if (!Cross(d[0], d[1], d[2].x, d[2].y, area)) return false;
  if (area == 0) return true;  // SDL draws nothing
  area = std::llabs(area);
  // The third corner's texel times the area, in one int (TRIANGLE_GET_TEXTCOORD).
  int64_t texel = std::max(std::llabs(sx[2]), std::llabs(sy[2]));
  // A right triangle with legs of 1000 pixels has area 2000 * 2000 = 4,000,000 here. Texel 512
  // gives 2,048,000,000, which fits; texel 1024 gives twice that and does not.
  if (texel * area > INT_MAX) return false;
  // The edge functions over the pixels it fills, one pixel beyond on each side for the last step.
  int64_t x0 = std::min({d[0].x, d[1].x, d[2].x}) >> FixedBits, x1 = std::max({d[0].x, d[1].x, d[2].x}) >> FixedBits;
  int64_t y0 = std::min({d[0].y, d[1].y, d[2].y}) >> FixedBits, y1 = std::max({d[0].y, d[1].y, d[2].y}) >> FixedBits;
  x0 = std::max<int64_t>(x0, 0) - 1;
  y0 = std::max<int64_t>(y0, 0) - 1;
  x1 = std::min<int64_t>(x1, surfaceW) + 1;
  y1 = std::min<int64_t>(y1, surfaceH) + 1;
  if (x1 <= x0 || y1 <= y0) return true;
  // The added 1 is half a pixel, so the tests are made at pixel centres: pixel 3 becomes 7.
  const int64_t xs[2] = {(x0 << FixedBits) + 1, (x1 << FixedBits) + 1};
  const int64_t ys[2] = {(y0 << FixedBits) + 1, (y1 << FixedBits) + 1};
  for (int e = 0; e < 3; ++e) {
    const Fixed& a = d[(e + 1) % 3];
    const Fixed& b = d[(e + 2) % 3];
    // The per-pixel steps are the edge's extent shifted once more.
    if (!FitsInt((b.x - a.x) << FixedBits) || !FitsInt((b.y - a.y) << FixedBits)) return false;
    // An edge function is linear in x and y, so its extremes over the box lie at the four corners
    // and no other pixel needs a test.
    for (int64_t px : xs)
      for (int64_t py : ys) {
        int64_t w = 0;
        if (!Cross(a, b, px, py, w) || std::llabs(w) > INT_MAX / 2) return false;
      }
  }
  return true;
}

// What SDL_SW_RenderGeometryRaw makes of the triangles 0 1 2 and 0 2 3, in its own steps: the
// corners it calls top left and bottom right, and whether it copies the quad as a rectangle.
struct RectangleReading {
  int topLeft = 0, bottomRight = 0;
  bool rectangle = false;
};

RectangleReading ReadAsRectangle(const SDL_Vertex q[4]) {
  const int k[3] = {0, 2, 3};  // the second triangle, where it decides
  auto x = [&](int i) { return q[i].position.x; };
  auto y = [&](int i) { return q[i].position.y; };
  RectangleReading r;
  if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
    r.topLeft = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
  else
    r.topLeft = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
  if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
    r.bottomRight = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
  else
    r.bottomRight = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
  const int a = r.topLeft, b = r.bottomRight;
  auto other = [&](std::initializer_list<int> corners) {
    for (int c : corners)
      if (c != a && c != b) return c;
    return *(corners.end() - 1);
  };
  auto square = [&](int c) { return (x(a) == x(c) && y(b) == y(c)) || (y(a) == y(c) && x(b) == x(c)); };
  auto colour = [&](int c) {
    const SDL_Color& l = q[c].color;
    const SDL_Color& m = q[a].color;
    return l.r == m.r && l.g == m.g && l.b == m.b && l.a == m.a;
  };
  const int third = other({k[0], k[1], k[2]}), fourth = other({0, 1, 2});
  r.rectangle = square(third) && square(fourth) && colour(b) && colour(third) && colour(fourth);
  return r;
}

// Blends the corners bilinearly: a runs from corner 0 to 1 (and 3 to 2), b from corner 0 to 3.
// Pieces that share a corner pass the same a and b and so get the same vertex.
SDL_Vertex Mix(const SDL_Vertex q[4], float a, float b) {
  auto lerp = [](float p, float r, float t) { return p + (r - p) * t; };
  auto at = [&](float c0, float c1, float c2, float c3) { return lerp(lerp(c0, c1, a), lerp(c3, c2, a), b); };
  SDL_Vertex v;
  v.position = {at(q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x),
                at(q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y)};
  v.tex_coord = {at(q[0].tex_coord.x, q[1].tex_coord.x, q[2].tex_coord.x, q[3].tex_coord.x),
                 at(q[0].tex_coord.y, q[1].tex_coord.y, q[2].tex_coord.y, q[3].tex_coord.y)};
  auto channel = [&](Uint8 c0, Uint8 c1, Uint8 c2, Uint8 c3) {
    return static_cast<Uint8>(std::lround(std::clamp(at(c0, c1, c2, c3), 0.0f, 255.0f)));
  };
  v.color = {channel(q[0].color.r, q[1].color.r, q[2].color.r, q[3].color.r),
             channel(q[0].color.g, q[1].color.g, q[2].color.g, q[3].color.g),
             channel(q[0].color.b, q[1].color.b, q[2].color.b, q[3].color.b),
             channel(q[0].color.a, q[1].color.a, q[2].color.a, q[3].color.a)};
  return v;
}

struct Cutter {
  const SDL_Vertex* quad;
  int textureW, textureH, viewX, viewY, viewW, viewH, surfaceW, surfaceH;
  std::vector<SDL_Vertex>& vertices;
  std::vector<int>& indices;

  void Piece(float a0, float a1, float b0, float b1, int cuts) {
    const SDL_Vertex piece[4] = {Mix(quad, a0, b0), Mix(quad, a1, b0), Mix(quad, a1, b1), Mix(quad, a0, b1)};
    float lx = piece[0].position.x, hx = lx, ly = piece[0].position.y, hy = ly;
    for (const SDL_Vertex& v : piece) {
      lx = std::min(lx, v.position.x);
      hx = std::max(hx, v.position.x);
      ly = std::min(ly, v.position.y);
      hy = std::max(hy, v.position.y);
    }
    // Nothing of it shows: SDL would clip it all away.
    if (!(hx >= 0 && hy >= 0 && lx <= static_cast<float>(viewW) && ly <= static_cast<float>(viewH))) return;
    if (SoftwareSafe(piece, textureW, textureH, viewX, viewY, surfaceW, surfaceH)) {
      AppendForSoftware(piece, textureW, textureH, vertices, indices);
      return;
    }
    if (cuts >= MaxCuts) return;
    auto length = [](const SDL_FPoint& p, const SDL_FPoint& q) { return std::hypot(q.x - p.x, q.y - p.y); };
    if (length(piece[0].position, piece[1].position) >= length(piece[0].position, piece[3].position)) {
      float mid = (a0 + a1) / 2;
      Piece(a0, mid, b0, b1, cuts + 1);
      Piece(mid, a1, b0, b1, cuts + 1);
    } else {
      float mid = (b0 + b1) / 2;
      Piece(a0, a1, b0, mid, cuts + 1);
      Piece(a0, a1, mid, b1, cuts + 1);
    }
  }
};

}  // namespace

// Splits along corners 0 and 2, as Piece does when it emits indices. The order within each
// triangle matters, since the texel limit is taken from its third corner.
bool SoftwareSafe(const SDL_Vertex quad[4], int textureW, int textureH, int viewX, int viewY, int surfaceW,
                  int surfaceH) {
  const SDL_Vertex* first[3] = {&quad[0], &quad[1], &quad[2]};
  const SDL_Vertex* second[3] = {&quad[0], &quad[2], &quad[3]};
  return TriangleSafe(first, textureW, textureH, viewX, viewY, surfaceW, surfaceH) &&
         TriangleSafe(second, textureW, textureH, viewX, viewY, surfaceW, surfaceH);
}

bool SoftwareMisreads(const SDL_Vertex quad[4], int textureW, int textureH) {
  if (textureW <= 0 || textureH <= 0) return false;  // a fill is a fill either way
  const RectangleReading r = ReadAsRectangle(quad);
  if (!r.rectangle) return false;
  const SDL_Vertex& a = quad[r.topLeft];
  const SDL_Vertex& b = quad[r.bottomRight];
  const float w = b.position.x - a.position.x, h = b.position.y - a.position.y;
  if (!(w > 0) || !(h > 0)) return false;  // nothing to draw
  // The copy maps u along x and v along y alone; every corner must have the texel it gives.
  for (int i = 0; i < 4; ++i) {
    const float fx = (quad[i].position.x - a.position.x) / w, fy = (quad[i].position.y - a.position.y) / h;
    const float u = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * fx;
    const float v = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * fy;
    if (std::fabs(u - quad[i].tex_coord.x) * static_cast<float>(textureW) > 0.5f ||
        std::fabs(v - quad[i].tex_coord.y) * static_cast<float>(textureH) > 0.5f)
      return true;
  }
  return false;
}

void AppendForSoftware(const SDL_Vertex quad[4], int textureW, int textureH, std::vector<SDL_Vertex>& vertices,
                       std::vector<int>& indices) {
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), quad, quad + 4);
  if (!SoftwareMisreads(quad, textureW, textureH)) {
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    return;
  }
  // The second triangle on copies of its shared corners.
  vertices.push_back(quad[0]);
  vertices.push_back(quad[2]);
  for (int i : {0, 1, 2, 4, 5, 3}) indices.push_back(first + i);
}

// Appends to both vectors without clearing them. A visible quad that is already safe comes out as
// one piece with 4 vertices and 6 indices; one outside the view adds nothing.
void CutForSoftware(const SDL_Vertex quad[4], int textureW, int textureH, int viewX, int viewY, int viewW, int viewH,
                    int surfaceW, int surfaceH, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  Cutter cutter{quad, textureW, textureH, viewX, viewY, viewW, viewH, surfaceW, surfaceH, vertices, indices};
  cutter.Piece(0, 1, 0, 1, 0);
}

}  // namespace engine
