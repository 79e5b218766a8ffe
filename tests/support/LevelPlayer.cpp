/*
 * Plays one level of the game with synthetic pointer events and finds out by trial which of its
 * objects can be carried. Down, Move and Up each queue their events through Send and then run a
 * frame, so a caller's next look at the scene comes after the game has reacted; MoveAlong and Take
 * are built from them. FindLevelPieces collects paths with Candidates in one game, runs Take on
 * each in a fresh game, then drops paths nested under another piece. Objects are passed around as
 * slash paths and looked up again when needed, which lets a path from one game be used in the
 * next.
 */
#include "support/LevelPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/runtime/AppConfig.h"
#include "engine/runtime/TreeDump.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"
#include "game/share/screens/Playfield.h"

namespace test {
using engine::InputEvent;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

namespace {

// A piece follows the pointer by at least this share of a trial drag.
constexpr float FollowShare = 0.5f;
// Screen pixels on each axis. With both constants a piece must shift by 40 * 0.5 = 20 pixels to
// count as following, so one that slides along a single axis still passes.
constexpr float TrialDrag = 40;

bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax(); }

}  // namespace

// Recurses up to the root, whose name comes first without a leading slash. Siblings that share a
// name get the same path.
std::string PathOf(const SceneObject& o) { return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name(); }

// Accepts null, so the result of a Find can be passed straight in. `centre` is written only when
// the result is true.
bool ScreenCentreOf(const SceneObject* o, Vec2& centre) {
  if (!o || !o->IsShownInTree()) return false;
  engine::ObjectReport report = engine::TreeDump::ReportOf(*o);
  if (!report.rect) return false;
  centre = {report.rect->x + report.rect->width / 2, report.rect->y + report.rect->height / 2};
  return true;
}

LevelPlayer::LevelPlayer(int level, bool mouse, uint64_t seed) : _level(level), _mouse(mouse) {
  engine::AppConfig config;
  config.fixedDt = 1.0 / 60;
  config.seed = seed;
  _app = std::make_unique<TestApp>(true, config);
  _app->Frame(2);
  _opened = _app->GoTo(game::SceneLoader::GetLevelScenePath(level));
  _app->Frame();
}

// Asks the shared save data rather than this player, so a level already in the passed list counts
// as won before any input.
bool LevelPlayer::Won() const { return game::SaveManager::GetPassedLevelList().count(_level) > 0; }

void LevelPlayer::Send(InputEvent::Type type, Vec2 p) {
  if (_mouse)
    _app->Mouse(type, p.x, p.y);
  else
    _app->Touch(type, p.x, p.y);
}

void LevelPlayer::Down(Vec2 p) {
  if (_mouse) {
    // The mouse is brought to the point before its button goes down, both within one frame; a
    // finger needs no such move.
    Send(InputEvent::Type::MouseMove, p);
    Send(InputEvent::Type::MouseDown, p);
  } else {
    Send(InputEvent::Type::TouchDown, p);
  }
  _app->Frame();
}

void LevelPlayer::Move(Vec2 p) {
  Send(_mouse ? InputEvent::Type::MouseMove : InputEvent::Type::TouchMove, p);
  _app->Frame();
}

void LevelPlayer::Up(Vec2 p) {
  Send(_mouse ? InputEvent::Type::MouseUp : InputEvent::Type::TouchUp, p);
  _app->Frame();
}

void LevelPlayer::MoveAlong(Vec2 from, Vec2 to, float step) {
  // Rounding up keeps each move within `step`: 100 pixels at 30 a frame make 4 moves of 25. A zero
  // distance still sends one move.
  const int steps = step > 0 ? std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / step))) : 1;
  for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
}

bool LevelPlayer::Take(const std::string& path, Vec2& at) {
  Vec2 before, after;
  const Rect view{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  // Nothing is pressed when the object is hidden, missing or centred outside the view.
  if (!ScreenCentreOf(_app->Find(path), before) || !Inside(view, before)) return false;
  at = before;
  Down(at);
  const Rect area = game::Playfield::Reachable();
  // Both ways at once: some pieces move along one axis only (level 16's rug).
  const Vec2 drag(at.x > area.x + area.width / 2 ? -TrialDrag : TrialDrag,
                  at.y > area.y + area.height / 2 ? -TrialDrag : TrialDrag);
  // The diagonal is about 57 pixels long, so at 10 a frame it takes 6 moves.
  MoveAlong(at, at + drag, 10);
  at += drag;
  // The object is looked up again because the press may have removed or hidden it, which counts as
  // not following.
  return ScreenCentreOf(_app->Find(path), after) && glm::length(after - before) >= TrialDrag * FollowShare;
}

std::vector<std::string> LevelPlayer::Candidates() const {
  std::vector<std::string> out;
  const Rect area = game::Playfield::Reachable();
  engine::Scene* scene = engine::SceneManager::Get().CurrentScene();
  if (!scene) return out;
  std::vector<SceneObject*> todo = scene->Roots();
  while (!todo.empty()) {
    SceneObject* o = todo.back();
    todo.pop_back();
    // Skipping before the children are pushed drops the whole subtree.
    if (o->Name() == "LevelUI" || !o->IsShownInTree()) continue;
    // Children are queued before the size and position tests, so a large container is left out
    // while small objects inside it are still considered.
    for (int i = 0; i < o->ChildCount(); ++i) todo.push_back(o->Child(i));
    engine::ObjectReport report = engine::TreeDump::ReportOf(*o);
    Vec2 c;
    if (!report.rect || !ScreenCentreOf(o, c) || !Inside(area, c)) continue;
    if (report.rect->width > area.width * 0.6f || report.rect->height > area.height * 0.6f) continue;
    out.push_back(PathOf(*o));
  }
  return out;
}

std::vector<std::string> LevelPlayer::Lost(const std::vector<std::string>& pieces) {
  std::vector<std::string> lost;
  const Rect area = game::Playfield::Reachable();
  for (const std::string& piece : pieces) {
    Vec2 c;
    // A piece that is gone or hidden is lost too, not only one whose centre left the area.
    if (!ScreenCentreOf(_app->Find(piece), c) || !Inside(area, c)) lost.push_back(piece);
  }
  return lost;
}

std::vector<std::string> FindLevelPieces(int level) {
  std::vector<std::string> candidates, pieces;
  {
    // The inner scope ends this game before the trials start theirs.
    LevelPlayer look(level, false);
    if (!look.Opened()) return pieces;
    candidates = look.Candidates();
  }
  for (const std::string& path : candidates) {
    LevelPlayer trial(level, false);
    Vec2 at;
    if (trial.Take(path, at)) pieces.push_back(path);
    trial.Up(at);
  }
  // What is part of a piece moves with it and is no piece of its own.
  std::vector<std::string> whole;
  for (const std::string& p : pieces) {
    bool part = false;
    // The added slash keeps mere name prefixes apart: "Table/Cup" is part of "Table", but "Table2"
    // is not.
    for (const std::string& q : pieces) part |= p.size() > q.size() && p.compare(0, q.size() + 1, q + "/") == 0;
    if (!part) whole.push_back(p);
  }
  return whole;
}

}  // namespace test
