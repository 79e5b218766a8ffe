/*
 * Checks the picture comparison on small drawn scenes: a pipe on a tile is set against variants of
 * itself, some that must pass as the same and some that must be reported with exact rectangles.
 * Each case holds a function that draws its variant, and one parameterised test compares that with
 * the plain pipe. A separate test covers buffers of unequal length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/PictureDiff.h"

namespace {
using pictures::PictureDiff;
using pictures::PictureRegion;

constexpr int Size = 96;

struct Picture {
  std::vector<unsigned char> rgba = std::vector<unsigned char>(Size * Size * 4, 0);
  void Set(int x, int y, int r, int g, int b) {
    if (x < 0 || y < 0 || x >= Size || y >= Size) return;
    unsigned char* p = &rgba[(static_cast<size_t>(y) * Size + x) * 4];
    p[0] = static_cast<unsigned char>(std::clamp(r, 0, 255));
    p[1] = static_cast<unsigned char>(std::clamp(g, 0, 255));
    p[2] = static_cast<unsigned char>(std::clamp(b, 0, 255));
    p[3] = 255;
  }
  // Outside the picture the nearest edge pixel answers, so Blurred can average nine samples
  // everywhere.
  const unsigned char* At(int x, int y) const {
    x = std::clamp(x, 0, Size - 1);
    y = std::clamp(y, 0, Size - 1);
    return &rgba[(static_cast<size_t>(y) * Size + x) * 4];
  }
};

// A dark pipe lying flat on a light tile (rows top first), its long edges half covered, as a
// renderer that blends edges draws them.
Picture Pipe(bool standing = false, int shift = 0) {
  Picture p;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      // Standing swaps the roles of x and y. `shift` moves the pipe across its length, so a lying
      // one goes down.
      int along = standing ? y : x, across = (standing ? x : y) - shift;
      float cover = along >= 18 && along < 78 ? (across >= 42 && across < 54    ? 1.0f
                                                 : across == 41 || across == 54 ? 0.5f
                                                                                : 0)
                                              : 0;
      // Full cover gives (60, 60, 80), half cover (147, 142, 145) and the bare tile (235, 225,
      // 210).
      p.Set(x, y, static_cast<int>(235 - 175 * cover), static_cast<int>(225 - 165 * cover),
            static_cast<int>(210 - 130 * cover));
    }
  return p;
}

// Averages 3 x 3 pixels. At the pipe's left end, red at x = 17 becomes (235 + 235 + 60) / 3 = 176,
// 59 from the tile and so unmatched, but such columns are too few to bring a window over the
// limit.
Picture Blurred(const Picture& in) {
  Picture out;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          for (int c = 0; c < 3; ++c) sum[c] += in.At(x + dx, y + dy)[c];
      out.Set(x, y, sum[0] / 9, sum[1] / 9, sum[2] / 9);
    }
  return out;
}

struct Case {
  const char* name;
  std::function<Picture()> other;
  std::vector<PictureRegion> differing;  // empty: the same
};

// Regions are tight around the unmatched pixels and count from the bottom left, as the tree dump does.
const Case Cases[] = {
    {"the same picture", [] { return Pipe(); }, {}},
    {"placed a pixel lower", [] { return Pipe(false, 1); }, {}},
    {"filtered softer", [] { return Blurred(Pipe()); }, {}},
    {"a shade lighter",
     [] {
       Picture p = Pipe();
       for (unsigned char& v : p.rgba) v = static_cast<unsigned char>(std::min(255, v + 24));
       return p;
     },
     {}},
    {"turned a quarter", [] { return Pipe(true); }, {{18, 18, 60, 60}}},
    {"left out",
     [] {
       Picture p;
       for (int y = 0; y < Size; ++y)
         for (int x = 0; x < Size; ++x) p.Set(x, y, 235, 225, 210);
       return p;
     },
     {{18, 41, 60, 14}}},
    {"a spot in the top left corner",
     [] {
       Picture p = Pipe();
       // 12 x 12 = 144 unmatched pixels, just over the 128 a window may hold.
       for (int y = 0; y < 12; ++y)
         for (int x = 0; x < 12; ++x) p.Set(x, y, 0, 120, 255);
       return p;
     },
     {{0, 84, 12, 12}}},
};

// googletest finds this by the argument's type and prints the name instead of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PictureDiffCase : public ::testing::TestWithParam<Case> {};

TEST_P(PictureDiffCase, TellsFilteringAndPlacementFromAnotherPicture) {
  const Case& c = GetParam();
  PictureDiff diff = PictureDiff::Compare(Size, Size, Pipe().rgba, c.other().rgba);
  // A wrong count ends the test here, before the loop indexes both lists.
  ASSERT_EQ(diff.Regions().size(), c.differing.size()) << diff.Describe();
  for (size_t i = 0; i < c.differing.size(); ++i) {
    const PictureRegion &got = diff.Regions()[i], &want = c.differing[i];
    EXPECT_TRUE(got.x == want.x && got.y == want.y && got.width == want.width && got.height == want.height)
        << diff.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(, PictureDiffCase, ::testing::ValuesIn(Cases), [](const auto& info) {
  std::string name;
  // Test names may not hold spaces and must be unique, so two cases must differ in more than
  // punctuation.
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(PictureDiff, PicturesOfTwoSizesDifferWhole) {
  // 16 bytes where 96 * 96 * 4 = 36864 are expected, so no pixel is compared.
  PictureDiff diff = PictureDiff::Compare(Size, Size, Pipe().rgba, std::vector<unsigned char>(16, 0));
  ASSERT_EQ(diff.Regions().size(), 1u);
  EXPECT_EQ(diff.Regions()[0].width, Size);
}

}  // namespace
