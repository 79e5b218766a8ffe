/*
 * Checks how FitView places a portrait view inside an output, and how the resulting ViewLayout
 * turns positions into view coordinates. A table of cases feeds one parameterised test, which
 * compares the rectangle, the remaining safe insets and the density; a separate test follows
 * single points through the two mapping calls.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/platform/ViewLayout.h"

namespace {
using engine::EdgeInsets;
using engine::FitView;
using engine::ViewLayout;

struct Case {
  const char* name;
  int outputW, outputH, windowW, windowH;
  EdgeInsets insets;
  int viewX, viewY, viewW, viewH;
  EdgeInsets safe;
  float density;
};

// GoogleTest finds this overload through the namespace of Case, so the two must stay together;
// failures then print the case name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ViewLayoutFit : public ::testing::TestWithParam<Case> {};

TEST_P(ViewLayoutFit, UsesEveryPortraitScreenFrom3x4To9x21AndLetterboxesTheRest) {
  const Case& c = GetParam();
  ViewLayout l = FitView(c.outputW, c.outputH, c.windowW, c.windowH, c.insets);
  EXPECT_EQ(l.viewX, c.viewX);
  EXPECT_EQ(l.viewY, c.viewY);
  EXPECT_EQ(l.viewW, c.viewW);
  EXPECT_EQ(l.viewH, c.viewH);
  EXPECT_EQ(l.safe, c.safe) << "top " << l.safe.top << " right " << l.safe.right << " bottom " << l.safe.bottom
                            << " left " << l.safe.left;
  EXPECT_FLOAT_EQ(l.Density(), c.density);
}

const Case Cases[] = {
    {"phone_9x16", 540, 960, 540, 960, {}, 0, 0, 540, 960, {}, 1},
    {"phone_9x19_5", 540, 1170, 540, 1170, {}, 0, 0, 540, 1170, {}, 1},
    {"phone_9x21", 540, 1260, 540, 1260, {}, 0, 0, 540, 1260, {}, 1},
    {"tablet_3x4", 1536, 2048, 768, 1024, {}, 0, 0, 1536, 2048, {}, 2},
    {"odd_tall_phone", 1079, 2399, 1079, 2399, {}, 0, 0, 1079, 2399, {}, 1},
    {"taller_than_9x21", 400, 1200, 400, 1200, {}, 0, 133, 400, 933, {}, 1},
    {"wider_than_3x4", 900, 1000, 900, 1000, {}, 75, 0, 750, 1000, {}, 1},
    {"square", 1000, 1000, 1000, 1000, {}, 125, 0, 750, 1000, {}, 1},
    {"desktop_16x9", 1280, 720, 1280, 720, {}, 437, 0, 405, 720, {}, 1},
    {"desktop_16x9_high_dpi", 2560, 1440, 1280, 720, {}, 875, 0, 810, 1440, {}, 2},
    {"notch_and_gesture_bar", 1080, 2400, 1080, 2400, {96, 0, 48, 0}, 0, 0, 1080, 2400, {96, 0, 48, 0}, 1},
    // A landscape phone's notch and rounded corners sit beside the view, in the bars.
    {"landscape_notch_in_the_bar", 2400, 1080, 2400, 1080, {30, 100, 20, 100}, 896, 0, 608, 1080, {30, 0, 20, 0}, 1},
    {"inset_wider_than_the_bar", 1000, 720, 1000, 720, {0, 0, 0, 400}, 297, 0, 405, 720, {0, 0, 0, 103}, 1},
    {"nothing_to_show", 0, 0, 0, 0, {}, 0, 0, 1, 1, {}, 1},
};

INSTANTIATE_TEST_SUITE_P(, ViewLayoutFit, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ViewLayout, MapsWindowPointsAndOutputPixelsToViewPointsWithYUp) {
  // A high-DPI window of 1280x720 points: 2560x1440 pixels, the view 810x1440 at x = 875.
  ViewLayout l = FitView(2560, 1440, 1280, 720);
  // The density of 2 applies first: (640, 360) is pixel (1280, 720), so x = 1280 - 875 and y =
  // 1440 - 720.
  engine::Vec2 centre = l.WindowToView(640, 360);
  EXPECT_FLOAT_EQ(centre.x, 405);
  EXPECT_FLOAT_EQ(centre.y, 720);
  engine::Vec2 topLeft = l.OutputToView(875, 0);
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 1440);
  // Points in the bars are not clamped: x = 10 * 2 - 875 = -855.
  engine::Vec2 inTheBar = l.WindowToView(10, 710);
  EXPECT_LT(inTheBar.x, 0);
  EXPECT_FLOAT_EQ(inTheBar.y, 20);
}

}  // namespace
