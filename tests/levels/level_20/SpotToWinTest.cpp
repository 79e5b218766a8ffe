#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/UIMotion.h"
#include "game/levels/level_20/SpotToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelHands.h"
#include "support/ColourVision.h"

namespace {
using engine::Rect;
using engine::Vec2;
using game::SpotToWin;
using leveltest::Shown;
using leveltest::Via;

constexpr int Differences = 5;
/// What counts for a find reaches this far past what is drawn (the scene's margin, at 540x960).
constexpr float Fingertip = 24;

std::string Spot(char picture, int n) { return std::string("Canvas/Picture") + picture + "/Spot_" + std::to_string(n); }

engine::AppConfig Drawing() {
  engine::AppConfig config = leveltest::WithFrameTime(1.0 / 60);
  config.headlessDraw = true;
  return config;
}

struct Level : leveltest::Hands {
  using Hands::Hands;
  SpotToWin* puzzle = nullptr;
  bool Open() {
    puzzle = Hands::Open<SpotToWin>(20);
    return puzzle != nullptr;
  }
  /// A point on the first picture far from every difference: on the grass between the tree and
  /// the house.
  Vec2 Blank() {
    Rect r = Box("Canvas/PictureA");
    return {r.x + 210, r.y + 20};
  }
  int Sounds(const leveltest::TraceLog& trace, const char* clip) { return trace.Count("sound", clip); }
};

/// What the two pictures show where they differ, read from the drawn view: for each difference
/// (the spot whose centre is nearest) its pixels that differ between the pictures, as view
/// points, with each picture's colour there.
struct Drawn {
  struct Pixel {
    Vec2 at;  // in the first picture, view pixels, origin bottom left
    unsigned char a[3], b[3];
  };
  std::vector<Pixel> of[Differences];
  Rect extent[Differences];  // the bounding box of each difference as drawn

  static Drawn Read(Level& level) {
    Drawn d;
    engine::Renderer* renderer = level.app->App().GetBackend().GetRenderer();
    level.app->Seconds(0.5);  // the wash of the scene switch has cleared, every part has come in
    // Read once, after the drawing of the next frame; the step stays with the game, idle.
    struct Shot {
      bool wanted = true, read = false;
      std::vector<unsigned char> rgba;
    };
    auto shot = std::make_shared<Shot>();
    level.app->App().AddStep(engine::FrameStep::Draw, [shot, renderer] {
      std::string error;
      if (shot->wanted) shot->read = renderer && renderer->ReadPixels(shot->rgba, error);
      shot->wanted = false;
    });
    level.app->Frame();
    EXPECT_TRUE(shot->read) << "no picture of the level";
    if (!shot->read) return d;
    const std::vector<unsigned char>& rgba = shot->rgba;
    const Rect a = level.Box("Canvas/PictureA"), b = level.Box("Canvas/PictureB");
    const int width = static_cast<int>(rgba.size() / 4 / 960);
    Vec2 centre[Differences];
    for (int i = 0; i < Differences; ++i) centre[i] = level.At(Spot('A', i + 1));
    auto pixel = [&](float x, float y) {
      return &rgba[(static_cast<size_t>(959 - y) * width + static_cast<size_t>(x)) * 4];
    };
    // The pictures' frames and round corners, where the wall behind shows, are left out.
    constexpr float Frame = 8, Corner = 24;
    for (float y = a.y + Frame; y < a.YMax() - Frame; ++y)
      for (float x = a.x + Frame; x < a.XMax() - Frame; ++x) {
        if (std::min(x - a.x, a.XMax() - x) < Corner && std::min(y - a.y, a.YMax() - y) < Corner) continue;
        const unsigned char* pa = pixel(x, y);
        const unsigned char* pb = pixel(x - a.x + b.x, y - a.y + b.y);
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(pa[c] - pb[c]));
        if (most <= 16) continue;  // the faintest edge of an antialiased line is not a thing drawn
        int nearest = 0;
        for (int i = 1; i < Differences; ++i)
          if (glm::length(centre[i] - Vec2(x, y)) < glm::length(centre[nearest] - Vec2(x, y))) nearest = i;
        d.of[nearest].push_back({{x + 0.5f, y + 0.5f}, {pa[0], pa[1], pa[2]}, {pb[0], pb[1], pb[2]}});
      }
    for (int i = 0; i < Differences; ++i) {
      if (d.of[i].empty()) continue;
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const Pixel& p : d.of[i]) {
        x0 = std::min(x0, p.at.x - 0.5f), y0 = std::min(y0, p.at.y - 0.5f);
        x1 = std::max(x1, p.at.x + 0.5f), y1 = std::max(y1, p.at.y + 0.5f);
      }
      d.extent[i] = {x0, y0, x1 - x0, y1 - y0};
    }
    return d;
  }
};

std::string Text(const Rect& r) {
  char s[96];
  std::snprintf(s, sizeof s, "x %.0f-%.0f, y %.0f-%.0f", r.x, r.XMax(), r.y, r.YMax());
  return s;
}

TEST(SpotToWin, WhatCountsForAFindIsAllThatIsDrawnAndAFingertipRoundIt) {
  // Measured from the picture on screen, and tapped there.
  Level level(Drawing());
  ASSERT_TRUE(level.Open());
  Drawn drawn = Drawn::Read(level);
  for (int i = 0; i < Differences; ++i) {
    SCOPED_TRACE("difference " + std::to_string(i + 1));
    ASSERT_GT(drawn.of[i].size(), 50u) << "nothing drawn differs there";
    const Rect want = {drawn.extent[i].x - Fingertip, drawn.extent[i].y - Fingertip,
                       drawn.extent[i].width + 2 * Fingertip, drawn.extent[i].height + 2 * Fingertip};
    for (char picture : {'A', 'B'}) {
      Rect spot = level.Box(Spot(picture, i + 1));
      if (picture == 'B')
        spot = {spot.x - level.Box("Canvas/PictureB").x + level.Box("Canvas/PictureA").x,
                spot.y - level.Box("Canvas/PictureB").y + level.Box("Canvas/PictureA").y, spot.width, spot.height};
      EXPECT_TRUE(spot.x <= want.x && spot.y <= want.y && spot.XMax() >= want.XMax() && spot.YMax() >= want.YMax())
          << "picture " << picture << ": drawn " << Text(drawn.extent[i]) << ", counts " << Text(spot);
    }
    std::printf("level 20, difference %d: drawn %s, counts %s\n", i + 1, Text(drawn.extent[i]).c_str(),
                Text(level.Box(Spot('A', i + 1))).c_str());
  }
  // The drawn ends of each, a fingertip's margin out (less a pixel), in the second picture too;
  // a miss takes each find back again. Played on a game that does not draw, which is quicker.
  Drawn measured = drawn;
  level.app.reset();
  Level hands;
  ASSERT_TRUE(hands.Open());
  const Vec2 down = Vec2(hands.Box("Canvas/PictureB").x, hands.Box("Canvas/PictureB").y) -
                    Vec2(hands.Box("Canvas/PictureA").x, hands.Box("Canvas/PictureA").y);
  leveltest::TraceLog trace;
  for (int i = 0; i < Differences; ++i)
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)})
      for (bool second : {false, true}) {
        SCOPED_TRACE(testing::Message() << "difference " << i + 1 << " at " << corner.x << ", " << corner.y
                                        << (second ? " in the second picture" : ""));
        const float m = Fingertip - 1;
        Vec2 at{measured.extent[i].x - m + corner.x * (measured.extent[i].width + 2 * m),
                measured.extent[i].y - m + corner.y * (measured.extent[i].height + 2 * m)};
        hands.Tap(Via::Touch, second ? at + down : at);
        EXPECT_TRUE(hands.puzzle->IsFound(i));
        hands.Tap(Via::Touch, hands.Blank());  // a miss takes the find back
        ASSERT_EQ(hands.puzzle->FoundCount(), 0);
      }
  EXPECT_EQ(hands.Sounds(trace, "right.wav"), Differences * 8);
}

TEST(SpotToWin, EveryDifferenceStandsApartInLightnessForEveryColourVision) {
  // A difference told by colour alone vanishes for someone who cannot see that colour: a good
  // part of it must differ 3:1 in lightness between the two pictures: its outline at least, a
  // line round the whole of it, which is about a fifth of the pixels of a thing this size.
  constexpr double Share = 0.15;
  Level level(Drawing());
  ASSERT_TRUE(level.Open());
  Drawn drawn = Drawn::Read(level);
  for (test::Vision v : test::Visions) {
    std::string line;
    for (int i = 0; i < Differences; ++i) {
      SCOPED_TRACE(std::string(test::Name(v)) + ", difference " + std::to_string(i + 1));
      ASSERT_FALSE(drawn.of[i].empty());
      int apart = 0;
      for (const Drawn::Pixel& p : drawn.of[i])
        apart += test::Contrast(test::Luminance(p.a[0], p.a[1], p.a[2], v),
                                test::Luminance(p.b[0], p.b[1], p.b[2], v)) >= 3.0;
      const double share = static_cast<double>(apart) / static_cast<double>(drawn.of[i].size());
      EXPECT_GE(share, Share) << apart << " of its " << drawn.of[i].size() << " pixels differ 3:1";
      char part[48];
      std::snprintf(part, sizeof part, " %d: %.0f %%", i + 1, share * 100);
      line += part;
    }
    std::printf("level 20, pixels of each difference 3:1 apart, %s:%s\n", test::Name(v), line.c_str());
  }
}

TEST(SpotToWin, ASpotTappedInEitherPictureIsRungInBothAndAllFiveWin) {
  for (Via via : {Via::Mouse, Via::Touch}) {
    SCOPED_TRACE(Name(via));
    Level level;
    ASSERT_TRUE(level.Open());
    leveltest::TraceLog trace;
    level.Tap(via, level.At(Spot('B', 2)));
    EXPECT_TRUE(level.puzzle->IsFound(1));
    EXPECT_TRUE(Shown(*level.app, Spot('A', 2) + "/Ring"));
    EXPECT_TRUE(Shown(*level.app, Spot('B', 2) + "/Ring"));
    for (int n : {1, 4, 5}) {
      level.Tap(via, level.At(Spot(n % 2 ? 'A' : 'B', n)));
      EXPECT_FALSE(level.puzzle->IsWon());
    }
    level.Tap(via, level.At(Spot('B', 3)));
    EXPECT_TRUE(level.puzzle->IsWon());
    EXPECT_EQ(level.Sounds(trace, "right.wav"), Differences);
    EXPECT_EQ(level.Sounds(trace, "wood.wav"), 0);
    level.app->Seconds(1.5);
    EXPECT_EQ(level.Sounds(trace, "win.wav"), 1);
    EXPECT_TRUE(game::SaveManager::GetPassedLevelList().count(20));
  }
}

TEST(SpotToWin, ATapThatCountsNeitherWayIsAnsweredAndIsNoMiss) {
  // On a spot found before (in the other picture too), and close beside a spot found or not.
  Level level;
  ASSERT_TRUE(level.Open());
  level.Tap(Via::Touch, level.At(Spot('A', 2)));
  ASSERT_TRUE(level.puzzle->IsFound(1));
  leveltest::TraceLog trace;
  for (char picture : {'A', 'B'}) {
    level.Tap(Via::Touch, level.At(Spot(picture, 2)));
    engine::UIMotion* ring = level.app->Find(Spot(picture, 2) + "/Ring")->Get<engine::UIMotion>();
    EXPECT_EQ(ring->Playing(), engine::MotionKind::Appear) << picture << ": the ring bounces";
    ASSERT_FALSE(trace.Frames("sound", "nope.wav").empty()) << picture << ": no sound";
    EXPECT_EQ(trace.Frames("sound", "nope.wav").back(), engine::Time::FrameCount());
  }
  engine::SceneObject* nearMark = level.app->Find("Canvas/Near");
  ASSERT_TRUE(nearMark && nearMark->Get<engine::UIMotion>()) << "no mark for a tap close to a difference";
  engine::UIMotion* near = nearMark->Get<engine::UIMotion>();
  for (int n : {1, 2, 3, 1}) {
    SCOPED_TRACE("beside spot " + std::to_string(n));
    Rect spot = level.Box(Spot('B', n));
    Vec2 beside{spot.XMax() + 12, spot.y + spot.height / 2};
    level.Tap(Via::Touch, beside);
    EXPECT_EQ(near->Playing(), engine::MotionKind::Pop);
    EXPECT_NEAR(level.At("Canvas/Near").x, beside.x, 0.5f);
    EXPECT_NEAR(level.At("Canvas/Near").y, beside.y, 0.5f);
    ASSERT_FALSE(trace.Frames("sound", "nope.wav").empty());
    EXPECT_EQ(trace.Frames("sound", "nope.wav").back(), engine::Time::FrameCount());
  }
  EXPECT_EQ(level.Sounds(trace, "nope.wav"), 6);
  EXPECT_EQ(level.Sounds(trace, "wood.wav"), 0);
  EXPECT_FALSE(Shown(*level.app, "Canvas/Miss"));
  EXPECT_EQ(level.puzzle->FoundCount(), 1) << "six taps that are no misses clear nothing";
}

TEST(SpotToWin, AMissIsMarkedWhereItWasTappedAndTheNextTapCountsAtOnce) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  Vec2 blank = level.Blank();
  level.Tap(Via::Touch, blank);
  EXPECT_EQ(trace.Frames("sound", "wood.wav"), std::vector<int64_t>{engine::Time::FrameCount()});
  ASSERT_TRUE(Shown(*level.app, "Canvas/Miss"));
  EXPECT_EQ(level.app->Find("Canvas/Miss")->Get<engine::UIMotion>()->Playing(), engine::MotionKind::Shake);
  Vec2 mark = level.At("Canvas/Miss");
  EXPECT_NEAR(mark.x, blank.x, 0.5f);
  EXPECT_NEAR(mark.y, blank.y, 0.5f);
  // The very next tap, on a spot, finds it while the mark still shows.
  level.Tap(Via::Touch, level.At(Spot('A', 1)));
  EXPECT_TRUE(level.puzzle->IsFound(0));
  EXPECT_TRUE(Shown(*level.app, "Canvas/Miss"));
  level.app->Seconds(SpotToWin::MissMarkTime);
  EXPECT_FALSE(Shown(*level.app, "Canvas/Miss"));
}

TEST(SpotToWin, AMissTakesBackTheLastSpotFoundAndOneTapThereBringsItBack) {
  Level level;
  ASSERT_TRUE(level.Open());
  auto miss = [&] { level.Tap(Via::Touch, level.Blank()); };
  miss();  // nothing found yet: nothing to take back
  level.Tap(Via::Touch, level.At(Spot('A', 1)));
  level.Tap(Via::Touch, level.At(Spot('B', 3)));
  ASSERT_EQ(level.puzzle->FoundCount(), 2);
  miss();
  EXPECT_TRUE(level.puzzle->IsFound(0));
  EXPECT_FALSE(level.puzzle->IsFound(2)) << "the last one found goes";
  EXPECT_FALSE(Shown(*level.app, Spot('A', 3) + "/Ring"));
  EXPECT_FALSE(Shown(*level.app, Spot('B', 3) + "/Ring"));
  EXPECT_TRUE(Shown(*level.app, Spot('A', 1) + "/Ring"));
  miss();
  EXPECT_EQ(level.puzzle->FoundCount(), 0);
  miss();
  EXPECT_EQ(level.puzzle->FoundCount(), 0);
  level.Tap(Via::Touch, level.At(Spot('A', 3)));
  EXPECT_TRUE(level.puzzle->IsFound(2));
  EXPECT_TRUE(Shown(*level.app, Spot('B', 3) + "/Ring"));
}

TEST(SpotToWin, TapsOffThePicturesAndDragsAreNeitherFindsNorMisses) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  // The caption between the pictures, and a slide that ends on a spot.
  level.Tap(Via::Mouse, level.At("Canvas/Caption"));
  level.Drag(Via::Mouse, level.Blank(), level.At(Spot('A', 3)));
  EXPECT_EQ(level.puzzle->FoundCount(), 0);
  EXPECT_FALSE(Shown(*level.app, "Canvas/Miss"));
  EXPECT_EQ(trace.Count("sound"), 0);
}

}  // namespace
