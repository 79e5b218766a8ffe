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

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Backend.h"
#include "engine/render/Screen.h"
#include "engine/runtime/AppConfig.h"
#include "engine/runtime/TreeDump.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"
#include "game/share/screens/Playfield.h"
#include "support/BuildLevels.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

/// Levels with something to carry: finding none there means the finding is broken.
const std::set<int> LevelsWithPieces = {4, 6, 8, 9, 16, 17, 18};

// A piece follows the pointer by at least this share of a drag.
constexpr float FollowShare = 0.5f;
constexpr float TrialDrag = 40;
// Long enough for a thrown or falling piece to land and for one taken back to get there.
constexpr double RestSeconds = 3;

std::string PathOf(const SceneObject& o) { return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name(); }

/// The centre of what an object shows on screen, when it shows anything.
bool CentreOf(const SceneObject* o, Vec2& centre) {
  if (!o || !o->IsShownInTree()) return false;
  engine::ObjectReport report = engine::TreeDump::ReportOf(*o);
  if (!report.rect) return false;
  centre = {report.rect->x + report.rect->width / 2, report.rect->y + report.rect->height / 2};
  return true;
}

bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax(); }

class Player {
 public:
  Player(int level, bool mouse) : _mouse(mouse) {
    engine::AppConfig config;
    config.fixedDt = 1.0 / 60;
    config.seed = 1;
    _app = std::make_unique<test::TestApp>(true, config);
    _app->Frame(2);
    _opened = _app->GoTo(game::SceneLoader::GetLevelScenePath(level));
    _app->Frame();
    _level = level;
  }
  bool Opened() const { return _opened; }
  test::TestApp& App() { return *_app; }
  bool Won() const { return game::SaveManager::GetPassedLevelList().count(_level) > 0; }

  /// Every shown object of the level (not of its level UI) that shows something inside the
  /// playfield and is smaller than it.
  std::vector<std::string> Candidates() {
    std::vector<std::string> out;
    const Rect area = game::Playfield::Reachable();
    engine::Scene* scene = engine::SceneManager::Get().CurrentScene();
    if (!scene) return out;
    std::vector<SceneObject*> todo = scene->Roots();
    while (!todo.empty()) {
      SceneObject* o = todo.back();
      todo.pop_back();
      if (o->Name() == "LevelUI" || !o->IsShownInTree()) continue;
      for (int i = 0; i < o->ChildCount(); ++i) todo.push_back(o->Child(i));
      engine::ObjectReport report = engine::TreeDump::ReportOf(*o);
      Vec2 c;
      if (!report.rect || !CentreOf(o, c) || !Inside(area, c)) continue;
      if (report.rect->width > area.width * 0.6f || report.rect->height > area.height * 0.6f) continue;
      out.push_back(PathOf(*o));
    }
    return out;
  }

  void Down(Vec2 p) {
    if (_mouse) {
      Send(InputEvent::Type::MouseMove, p);
      Send(InputEvent::Type::MouseDown, p);
    } else {
      Send(InputEvent::Type::TouchDown, p);
    }
    _app->Frame();
  }
  void Move(Vec2 p) {
    Send(_mouse ? InputEvent::Type::MouseMove : InputEvent::Type::TouchMove, p);
    _app->Frame();
  }
  void Up(Vec2 p) {
    Send(_mouse ? InputEvent::Type::MouseUp : InputEvent::Type::TouchUp, p);
    _app->Frame();
  }
  /// Moves a held pointer from `from` to `to`, `step` pixels a frame (all at once when 0).
  void MoveAlong(Vec2 from, Vec2 to, float step) {
    const int steps = step > 0 ? std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / step))) : 1;
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
  }

  /// Presses on the piece where the screen shows it and drags it a little towards the middle of
  /// the playfield: true when it followed. The pointer stays down.
  bool Take(const std::string& path, Vec2& at) {
    Vec2 before, after;
    const Rect view{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (!CentreOf(_app->Find(path), before) || !Inside(view, before)) return false;
    at = before;
    Down(at);
    const Rect area = game::Playfield::Reachable();
    // Both ways at once: some pieces move along one axis only (level 16's rug).
    const Vec2 drag(at.x > area.x + area.width / 2 ? -TrialDrag : TrialDrag,
                    at.y > area.y + area.height / 2 ? -TrialDrag : TrialDrag);
    MoveAlong(at, at + drag, 10);
    at += drag;
    return CentreOf(_app->Find(path), after) && glm::length(after - before) >= TrialDrag * FollowShare;
  }

 private:
  void Send(InputEvent::Type type, Vec2 p) {
    if (_mouse)
      _app->Mouse(type, p.x, p.y);
    else
      _app->Touch(type, p.x, p.y);
  }
  std::unique_ptr<test::TestApp> _app;
  bool _mouse;
  bool _opened = false;
  int _level = 0;
};

/// The pieces of a level: each candidate tried in a level of its own, so that no trial changes
/// what the next one meets.
std::vector<std::string> FindPieces(int level) {
  std::vector<std::string> pieces;
  Player look(level, false);
  if (!look.Opened()) return pieces;
  for (const std::string& path : look.Candidates()) {
    Player trial(level, false);
    Vec2 at;
    if (trial.Take(path, at)) pieces.push_back(path);
    trial.Up(at);
  }
  // What is part of a piece moves with it and is no piece of its own.
  std::vector<std::string> whole;
  for (const std::string& p : pieces) {
    bool part = false;
    for (const std::string& q : pieces) part |= p.size() > q.size() && p.compare(0, q.size() + 1, q + "/") == 0;
    if (!part) whole.push_back(p);
  }
  return whole;
}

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
  const std::vector<std::string> pieces = FindPieces(level);
  std::string names;
  for (const std::string& piece : pieces) names += " " + piece;
  std::printf("pieces: level %d:%s\n", level, names.empty() ? " none" : names.c_str());
  if (LevelsWithPieces.count(level)) {
    ASSERT_FALSE(pieces.empty()) << "level " << level << " has pieces to carry, and none followed a drag";
  }
  for (const std::string& piece : pieces) {
    for (bool mouse : {false, true}) {
      Player play(level, mouse);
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
            bool shows = CentreOf(play.App().Find(piece), c);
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
          if (!CentreOf(play.App().Find(piece), c) || !Inside(area, c)) {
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
