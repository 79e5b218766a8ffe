// Pieces stay: on every level of the build, whatever the player can carry is let go where a
// player might let it go (over the floor strip, over the level bar, at the edges and past them,
// slowly and in one flick), and must come to rest where it can be seen and taken again. The
// pieces are found by trying: an object of the level that follows a press and a short drag is
// one. It knows no level's rule; a level won along the way ends its piece's turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/runtime/TreeDump.h"
#include "game/share/screens/Playfield.h"
#include "support/BuildLevels.h"
#include "support/LevelPlayer.h"
#include "support/TestApp.h"

namespace {
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

/// Levels with something to carry: finding none there means the finding is broken.
const std::set<int> LevelsWithPieces = {4, 6, 8, 9, 16, 17, 18};

// Long enough for a thrown or falling piece to land and for one taken back to get there.
constexpr double RestSeconds = 3;

bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax(); }

struct Drop {
  const char* where;
  // The point, from the playfield `r` in a view `w` x `h`, and another piece's rectangle (the
  // playfield's middle when there is no other).
  Vec2 (*point)(const Rect& r, float w, float h, const Rect& other);
};
const Drop Drops[] = {
    {"over the floor strip", [](const Rect& r, float, float, const Rect&) { return Vec2(r.x + r.width / 2, r.y + 8); }},
    {"over the level bar",
     [](const Rect& r, float, float h, const Rect&) { return Vec2(r.x + r.width / 2, (r.YMax() + h) / 2); }},
    {"at the left edge", [](const Rect& r, float, float, const Rect&) { return Vec2(2, r.y + r.height / 2); }},
    {"at the right edge", [](const Rect& r, float w, float, const Rect&) { return Vec2(w - 2, r.y + r.height / 3); }},
    {"in the bottom corner", [](const Rect& r, float, float, const Rect&) { return Vec2(r.x + 4, r.y + 4); }},
    // Half over it, its middle clear: a piece wholly under another is taken once that one moves.
    {"onto another piece",
     [](const Rect&, float, float, const Rect& o) { return Vec2(o.XMax() + 4, o.y + o.height / 2); }},
    {"below the view", [](const Rect& r, float, float, const Rect&) { return Vec2(r.x + r.width / 3, -80); }},
    {"past the right side",
     [](const Rect& r, float w, float, const Rect&) { return Vec2(w + 120, r.y + r.height / 2); }},
    {"above the view", [](const Rect& r, float, float h, const Rect&) { return Vec2(r.x + r.width * 0.6f, h + 120); }},
};
struct Speed {
  const char* name;
  float step;  // pixels a frame; 0: in one frame
};
const Speed Speeds[] = {{"slowly", 12}, {"in one flick", 0}};

class PiecesStay : public ::testing::TestWithParam<int> {};

TEST_P(PiecesStay, WhateverIsLetGoAnywhereComesToRestWhereItCanBeTakenAgain) {
  const int level = GetParam();
  const std::vector<std::string> pieces = test::FindLevelPieces(level);
  std::string names;
  for (const std::string& piece : pieces) names += " " + piece;
  std::printf("pieces: level %d:%s\n", level, names.empty() ? " none" : names.c_str());
  if (LevelsWithPieces.count(level)) {
    ASSERT_FALSE(pieces.empty()) << "level " << level << " has pieces to carry, and none followed a drag";
  }
  for (const std::string& piece : pieces) {
    for (bool mouse : {false, true}) {
      test::LevelPlayer play(level, mouse);
      ASSERT_TRUE(play.Opened());
      const float w = static_cast<float>(play.App().App().GetBackend().ViewWidth());
      const float h = static_cast<float>(play.App().App().GetBackend().ViewHeight());
      std::string before = "at its start";
      for (const Speed& speed : Speeds) {
        for (const Drop& drop : Drops) {
          if (play.Won()) break;
          const std::string what = "level " + std::to_string(level) + ", " + piece + " (" +
                                   (mouse ? "mouse" : "touch") + ") let go " + drop.where + " " + speed.name;
          Vec2 at;
          if (!play.Take(piece, at)) {
            Vec2 c;
            bool shows = test::ScreenCentreOf(play.App().Find(piece), c);
            ADD_FAILURE() << "level " << level << ": " << piece << " cannot be taken again after it was let go "
                          << before
                          << (shows ? "; it rests at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"
                                    : "; it shows nowhere");
            return;
          }
          const Rect area = game::Playfield::Reachable();
          Rect other{area.x + area.width / 2, area.y + area.height / 2, 0, 0};
          for (const std::string& p : pieces)
            if (SceneObject* o = p != piece ? play.App().Find(p) : nullptr; o && o->IsShownInTree()) {
              if (auto rect = engine::TreeDump::ReportOf(*o).rect) other = *rect;
              break;
            }
          const Vec2 to = drop.point(area, w, h, other);
          play.MoveAlong(at, to, speed.step);
          play.Up(to);
          play.App().Seconds(RestSeconds);
          before = std::string(drop.where) + " " + speed.name;
          if (play.Won()) break;
          Vec2 c;
          if (!test::ScreenCentreOf(play.App().Find(piece), c) || !Inside(area, c)) {
            ADD_FAILURE() << what << ": it came to rest at (" << c.x << ", " << c.y << "), outside the playfield "
                          << area.x << ".." << area.XMax() << " x " << area.y << ".." << area.YMax();
            return;
          }
        }
      }
      Vec2 at;
      if (!play.Won()) {
        EXPECT_TRUE(play.Take(piece, at))
            << "level " << level << ": " << piece << " cannot be taken again after it was let go " << before;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, PiecesStay, ::testing::ValuesIn(test::BuildLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level_" + std::to_string(info.param);
                         });

}  // namespace
