#include "e2e/PlayerBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <queue>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/runtime/TreeDump.h"

namespace e2e {
namespace {
using engine::InputEvent;

constexpr float Pi = 3.14159265358979f;
constexpr const char* HomeScene = "HomeScene";
constexpr const char* LevelListPath = "HomeCanvas/Panel/Scroll View/Viewport/Content";
constexpr const char* ViewportPath = "HomeCanvas/Panel/Scroll View/Viewport";
constexpr const char* PageNumberPath = "HomeCanvas/Panel/PageDots/NumText/Text";
constexpr const char* SettingsPath = "HomeCanvas/SettingPanel/BgImage";

// What the tree dump would show of an object, taken from the object itself: the same fields,
// without writing and parsing the dump every time the bot looks.
SeenObject See(const engine::SceneObject& o, const std::string& parentPath) {
  SeenObject s;
  s.name = o.Name();
  s.path = parentPath.empty() ? o.Name() : parentPath + "/" + o.Name();
  s.shown = o.IsShownInTree();
  engine::ObjectReport report = engine::TreeDump::ReportOf(o);
  if (report.rect) {
    s.hasRect = true;
    s.x = report.rect->x;
    s.y = report.rect->y;
    s.width = report.rect->width;
    s.height = report.rect->height;
  }
  s.angle = o.GetTransform().AngleZ();
  s.sprite = report.sprite;
  if (report.text) {
    s.hasText = true;
    s.text = *report.text;
  }
  s.components.reserve(static_cast<size_t>(o.ComponentCount()));
  for (int i = 0; i < o.ComponentCount(); ++i) {
    const engine::Component* c = o.ComponentAt(i);
    if (!c->IsDestroyRequested()) s.components.emplace_back(c->TypeName(), c->Enabled());
  }
  s.children.reserve(static_cast<size_t>(o.ChildCount()));
  for (int i = 0; i < o.ChildCount(); ++i) s.children.push_back(See(*o.Child(i), s.path));
  return s;
}

const SeenObject* FindIn(const std::vector<SeenObject>& roots, const std::string& path) {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  for (const SeenObject& root : roots)
    if (root.name == first) {
      const SeenObject* found = rest.empty() ? &root : root.At(rest);
      if (found) return found;
    }
  return nullptr;
}

/// The number after the last "_" of a level scene's name; 0 for any other scene.
int LevelOf(const std::string& scene) {
  if (scene.rfind("Level_", 0) != 0) return 0;
  return std::atoi(scene.c_str() + 6);
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

/// A degree angle folded into (-180, 180].
float Fold(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

// ---- what the screen shows -------------------------------------------------------------------

bool SeenObject::Enabled(const std::string& type) const {
  for (auto& [t, enabled] : components)
    if (t == type) return enabled;
  return false;
}

const SeenObject* SeenObject::Child(const std::string& childName) const {
  for (const SeenObject& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

const SeenObject* SeenObject::At(const std::string& subPath) const {
  const SeenObject* o = this;
  size_t start = 0;
  while (o && start <= subPath.size()) {
    size_t slash = subPath.find('/', start);
    o = o->Child(subPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return o;
}

SceneView SceneView::Take() {
  SceneView view;
  engine::SceneManager& scenes = engine::SceneManager::Get();
  for (int i = 0; i < scenes.LoadedSceneCount(); ++i) {
    const engine::Scene* loaded = scenes.LoadedScene(i);
    Scene scene;
    scene.name = loaded->Name();
    if (scenes.CurrentScene() == loaded) view._active = scene.name;
    for (const engine::SceneObject* root : loaded->Roots()) scene.objects.push_back(See(*root, ""));
    view._scenes.push_back(std::move(scene));
  }
  for (const engine::SceneObject* root : scenes.PersistentScene().Roots()) view._persistent.push_back(See(*root, ""));
  return view;
}

const SeenObject* SceneView::Find(const std::string& path) const {
  for (const Scene& s : _scenes)
    if (const SeenObject* o = FindIn(s.objects, path)) return o;
  return FindIn(_persistent, path);
}

bool SceneView::Shown(const std::string& path) const {
  const SeenObject* o = Find(path);
  return o && o->shown;
}

std::vector<const SeenObject*> SceneView::RootsNamed(const std::string& prefix) const {
  std::vector<const SeenObject*> out;
  for (const Scene& s : _scenes)
    for (const SeenObject& o : s.objects)
      if (StartsWith(o.name, prefix)) out.push_back(&o);
  return out;
}

std::string PlayerBot::SettledScene() const {
  SceneView view = Look();
  return view.LoadedSceneCount() == 1 ? view.CurrentScene() : "";
}

// ---- hands -----------------------------------------------------------------------------------

void PlayerBot::Send(InputEvent::Type touch, InputEvent::Type mouse, float x, float y) {
  if (_pointer == Pointer::Touch)
    _app.Touch(touch, x, y);
  else
    _app.Mouse(mouse, x, y);
  _app.Frame();
}

void PlayerBot::Press(float x, float y) {
  // A mouse is over the spot before its button goes down, as a real one is.
  if (_pointer == Pointer::Mouse) _app.Mouse(InputEvent::Type::MouseMove, x, y);
  Send(InputEvent::Type::TouchDown, InputEvent::Type::MouseDown, x, y);
}

void PlayerBot::MoveTo(float x, float y) { Send(InputEvent::Type::TouchMove, InputEvent::Type::MouseMove, x, y); }

void PlayerBot::Release(float x, float y) { Send(InputEvent::Type::TouchUp, InputEvent::Type::MouseUp, x, y); }

void PlayerBot::Tap(float x, float y) {
  Press(x, y);
  Release(x, y);
}

bool PlayerBot::TapOn(const std::string& path) {
  SceneView view = Look();
  const SeenObject* o = view.Find(path);
  if (!o || !o->shown || !o->hasRect) return false;
  Tap(o->CentreX(), o->CentreY());
  return true;
}

void PlayerBot::Stroke(const std::vector<std::pair<float, float>>& points, float step) {
  if (points.empty()) return;
  float x = points[0].first, y = points[0].second;
  Press(x, y);
  for (size_t i = 1; i < points.size(); ++i) {
    float tx = points[i].first, ty = points[i].second;
    int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(tx - x, ty - y) / step)));
    float sx = x, sy = y;
    for (int k = 1; k <= steps; ++k) {
      x = sx + (tx - sx) * k / steps;
      y = sy + (ty - sy) * k / steps;
      MoveTo(x, y);
    }
  }
  Release(x, y);
}

bool PlayerBot::Hold(float x, float y, double maxSeconds, const std::function<bool(const SceneView&)>& done) {
  Press(x, y);
  int frames = static_cast<int>(maxSeconds * 60 + 0.5);
  bool held = false;
  for (int i = 0; i < frames && !held; ++i) {
    if (done && done(Look()))
      held = true;
    else
      _app.Frame();
  }
  Release(x, y);
  return held || !done;
}

void PlayerBot::Wait(double seconds) { _app.Seconds(seconds); }

bool PlayerBot::WaitUntil(const std::function<bool(const SceneView&)>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done(Look())) return true;
    _app.Frame();
  }
  return done(Look());
}

// ---- the road of a play ----------------------------------------------------------------------

bool PlayerBot::WaitForScene(const std::string& name, int maxFrames) {
  return WaitUntil([&](const SceneView& v) { return v.LoadedSceneCount() == 1 && v.CurrentScene() == name; },
                   maxFrames);
}

bool PlayerBot::WaitForWinPanel(int maxFrames) {
  return WaitUntil([](const SceneView& v) { return v.Shown("LevelUI/WinPanel/NextButton"); }, maxFrames);
}

bool PlayerBot::WaitForWinAnimation(int maxFrames) {
  return WaitUntil([](const SceneView& v) { return v.Shown("LevelUI/UI_FrameAni"); }, maxFrames);
}

bool PlayerBot::Fail(const std::string& why) {
  if (_trouble.empty()) _trouble = why;
  return false;
}

bool PlayerBot::StartGame() {
  if (!WaitUntil([](const SceneView& v) { return v.Shown("Canvas/StartButton"); }, 10)) return false;
  if (!TapOn("Canvas/StartButton")) return false;
  // The list is built in the home scene's first frame.
  return WaitForScene(HomeScene) && WaitUntil(
                                        [](const SceneView& v) {
                                          const SeenObject* content = v.Find(LevelListPath);
                                          return content && !content->children.empty();
                                        },
                                        5);
}

std::vector<LevelEntry> PlayerBot::LevelList() const {
  std::vector<LevelEntry> out;
  SceneView view = Look();
  const SeenObject* content = view.Find(LevelListPath);
  if (!content) return out;
  for (const SeenObject& page : content->children)
    for (const SeenObject& button : page.children) {
      const SeenObject* number = button.Child("Text");
      if (!button.shown || !number || !number->hasText) continue;
      LevelEntry e;
      e.level = std::atoi(number->text.c_str());
      const SeenObject* lock = button.Child("LockedIcon");
      const SeenObject* pass = button.Child("PassIcon");
      e.locked = lock && lock->shown;
      e.passed = pass && pass->shown;
      e.x = button.CentreX();
      e.y = button.CentreY();
      out.push_back(e);
    }
  std::sort(out.begin(), out.end(), [](const LevelEntry& a, const LevelEntry& b) { return a.level < b.level; });
  return out;
}

bool PlayerBot::EnterLevel(int level) {
  if (!ShowLevelInList(level)) return false;
  for (const LevelEntry& e : LevelList())
    if (e.level == level) {
      Tap(e.x, e.y);
      return WaitForScene("Level_" + std::to_string(level));
    }
  return false;
}

int PlayerBot::ShownPage() const {
  SceneView view = Look();
  const SeenObject* number = view.Find(PageNumberPath);
  return number && number->shown && number->hasText ? std::atoi(number->text.c_str()) : 0;
}

bool PlayerBot::ShowLevelInList(int level) {
  for (int swipe = 0; swipe < 8; ++swipe) {
    SceneView view = Look();
    const SeenObject* viewport = view.Find(ViewportPath);
    if (!viewport || !viewport->hasRect) return false;
    const LevelEntry* entry = nullptr;
    std::vector<LevelEntry> list = LevelList();
    for (const LevelEntry& e : list)
      if (e.level == level) entry = &e;
    if (!entry) return false;
    if (entry->x > viewport->x && entry->x < viewport->x + viewport->width) return true;
    // A finger's swipe across most of the list, towards the page that holds the level.
    const float y = viewport->CentreY(), left = viewport->x + viewport->width * 0.2f,
                right = viewport->x + viewport->width * 0.8f;
    if (entry->x < viewport->x)
      Stroke({{left, y}, {right, y}}, 30);
    else
      Stroke({{right, y}, {left, y}}, 30);
    // The list snaps to the nearest page once let go.
    float last = -1e9f;
    WaitUntil(
        [&](const SceneView& v) {
          const SeenObject* content = v.Find(LevelListPath);
          if (!content || !content->hasRect) return true;
          bool still = std::fabs(content->x - last) < 0.01f;
          last = content->x;
          return still;
        },
        120);
  }
  return false;
}

int PlayerBot::CurrentLevel() const { return LevelOf(SettledScene()); }

bool PlayerBot::TapNext() {
  int level = CurrentLevel();
  if (!level || !TapOn("LevelUI/WinPanel/NextButton")) return false;
  // There is no level after the last: "next" leads home then.
  return WaitUntil(
      [&](const SceneView& v) {
        return v.LoadedSceneCount() == 1 &&
               (v.CurrentScene() == "Level_" + std::to_string(level + 1) || v.CurrentScene() == HomeScene);
      },
      30);
}

bool PlayerBot::TapReplay() {
  int level = CurrentLevel();
  if (!level || !TapOn("LevelUI/WinPanel/ResetButton")) return false;
  // A fresh copy: the win panel of the old one is gone once the new scene stands alone.
  return WaitUntil(
      [&](const SceneView& v) {
        return v.LoadedSceneCount() == 1 && v.CurrentScene() == "Level_" + std::to_string(level) &&
               !v.Shown("LevelUI/WinPanel");
      },
      30);
}

bool PlayerBot::TapWinPanelHome() { return TapOn("LevelUI/WinPanel/HomeButton") && WaitForScene(HomeScene); }

bool PlayerBot::SkipFromBackPanel() {
  return TapOn("LevelUI/ButtonPanel/BackButton") && TapOn("LevelUI/BackPanel/SkipButton") && WaitForWinPanel();
}

bool PlayerBot::SkipFromQuestionPanel() {
  return TapOn("LevelUI/ButtonPanel/QusButton") && TapOn("LevelUI/QusPanel/SkipButton") && WaitForWinPanel();
}

bool PlayerBot::HomeFromBackPanel() {
  return TapOn("LevelUI/ButtonPanel/BackButton") && TapOn("LevelUI/BackPanel/HomeButton") && WaitForScene(HomeScene);
}

bool PlayerBot::WinLevel() {
  _trouble.clear();
  const int level = CurrentLevel();
  bool solved = false;
  switch (level) {
    case 1:
      solved = PlayTapPuzzle();
      break;
    case 2:
      solved = PlayRotatePuzzle();
      break;
    case 3:
      solved = PlayRemovePuzzle();
      break;
    case 4:
      solved = PlayCleanPuzzle();
      break;
    case 5:
      solved = PlayLockPuzzle();
      break;
    case 6:
      solved = PlayBalloonPuzzle();
      break;
    case 7:
      solved = PlayLongPressPuzzle();
      break;
    case 8:
      solved = PlayRecoverPuzzle();
      break;
    case 9:
      solved = PlayThrowPuzzle();
      break;
    case 10:
      solved = PlayMemoryPuzzle();
      break;
    case 11:
      solved = PlaySpreadPuzzle();
      break;
    case 12:
      solved = PlayRepeatPuzzle();
      break;
    case 13:
      solved = PlaySlidePuzzle();
      break;
    case 14:
      solved = PlayTogglePuzzle();
      break;
    case 15:
      solved = PlayPipePuzzle();
      break;
    case 16:
      solved = PlayRugPuzzle();
      break;
    case 17:
      solved = PlayBalancePuzzle();
      break;
    case 18:
      solved = PlayStackPuzzle();
      break;
    case 19:
      solved = PlayCountPuzzle();
      break;
    case 20:
      solved = PlaySpotPuzzle();
      break;
    case 0:
      return Fail("no level on screen (the scene is " + Look().CurrentScene() + ")");
    default:
      return Fail("level " + std::to_string(level) +
                  ": the player bot knows no way to win it; give it one in PlayerBot::WinLevel "
                  "(tests/e2e/PlayerBot.cpp)");
  }
  const std::string name = "level " + std::to_string(level) + ": ";
  // Each play ends as the win animation starts; the panel is due a second later.
  if (!solved) return Fail(name + "the play did not end in the win animation");
  if (!WaitForWinPanel()) return Fail(name + "no win panel within 1.5 s of the win animation");
  return true;
}

// ---- home settings ---------------------------------------------------------------------------

bool PlayerBot::OpenSettings() {
  return TapOn("HomeCanvas/Panel/SettingButton") &&
         WaitUntil([](const SceneView& v) { return v.Shown("HomeCanvas/SettingPanel"); }, 2);
}

bool PlayerBot::CloseSettings() {
  return TapOn(std::string(SettingsPath) + "/CloseButton") &&
         WaitUntil([](const SceneView& v) { return !v.Shown("HomeCanvas/SettingPanel"); }, 2);
}

SettingsView PlayerBot::Settings() const {
  SceneView view = Look();
  const std::string bg = SettingsPath;
  SettingsView s;
  s.soundOn = view.Shown(bg + "/Sound/OnBtn") && !view.Shown(bg + "/Sound/OffBtn");
  s.vibrationOn = view.Shown(bg + "/Shake/OnBtn") && !view.Shown(bg + "/Shake/OffBtn");
  bool zh = view.Shown(bg + "/Language/China/Select"), en = view.Shown(bg + "/Language/English/Select");
  s.language = zh && !en ? "zh" : en && !zh ? "en" : "?";
  return s;
}

bool PlayerBot::ToggleRow(const std::string& row) {
  SceneView view = Look();
  std::string base = std::string(SettingsPath) + "/" + row;
  bool on = view.Shown(base + "/OnBtn");
  if (!TapOn(base + (on ? "/OnBtn" : "/OffBtn"))) return false;
  return Look().Shown(base + (on ? "/OffBtn" : "/OnBtn"));
}

bool PlayerBot::ToggleSound() { return ToggleRow("Sound"); }
bool PlayerBot::ToggleVibration() { return ToggleRow("Shake"); }

bool PlayerBot::ChooseLanguage(const std::string& language) {
  if (Settings().language == language) return true;
  std::string choice = std::string(SettingsPath) + (language == "en" ? "/Language/English" : "/Language/China");
  return TapOn(choice + "/Unselect") && Settings().language == language;
}

// ---- the puzzles -----------------------------------------------------------------------------

// Level 1: the big button on the box; the win follows the tap after a second.
bool PlayerBot::PlayTapPuzzle() {
  if (!WaitUntil([](const SceneView& v) { return v.Shown("Canvas/Panel/Image1/Button"); }, 5)) return false;
  return TapOn("Canvas/Panel/Image1/Button") && WaitForWinAnimation(90);
}

// Level 2: turn the crooked board upright by dragging around its centre.
bool PlayerBot::PlayRotatePuzzle() {
  SceneView view = Look();
  const SeenObject* board = view.Find("Canvas/Board");
  if (!board || !board->shown) return false;
  const float cx = board->CentreX(), cy = board->CentreY(), radius = 90;
  float tilt = Fold(board->angle);
  auto at = [&](float degrees) {
    return std::make_pair(cx + radius * std::cos(degrees * Pi / 180), cy + radius * std::sin(degrees * Pi / 180));
  };
  // Grip the board above its centre and turn the hand by the opposite of the tilt.
  const float from = 90;
  auto [px, py] = at(from);
  Press(px, py);
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(tilt) / 5)));
  for (int k = 1; k <= steps; ++k) {
    auto [x, y] = at(from - tilt * k / steps);
    MoveTo(x, y);
  }
  // Look before letting go: a board still off by more than a hair gets a last nudge.
  SceneView after = Look();  // the pointer below points into it
  const SeenObject* turned = after.Find("Canvas/Board");
  float left = turned ? Fold(turned->angle) : 0;
  auto [ex, ey] = at(from - tilt - left);
  if (std::fabs(left) > 1) MoveTo(ex, ey);
  Release(ex, ey);
  return WaitForWinAnimation(30);
}

// Level 3: wipe a finger over every sticker until none is left.
bool PlayerBot::PlayRemovePuzzle() {
  for (int attempt = 0; attempt < 4; ++attempt) {
    SceneView view = Look();
    const SeenObject* stickers = view.Find("Canvas/Stickers");
    if (!stickers) return false;
    std::vector<std::pair<float, float>> stroke;
    for (const SeenObject& s : stickers->children)
      if (s.shown && s.Enabled("UIImage") && s.hasRect) stroke.emplace_back(s.CentreX(), s.CentreY());
    if (stroke.empty()) break;
    // Top to bottom, one slide of the finger.
    std::sort(stroke.begin(), stroke.end(), [](auto& a, auto& b) { return a.second > b.second; });
    Stroke(stroke, 20);
  }
  return WaitForWinAnimation(10);
}

// Level 4: drag the sponge over each stain in turn.
bool PlayerBot::PlayCleanPuzzle() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SceneView view = Look();
    const SeenObject* cleaner = view.Find("Cleaner");
    if (!cleaner || !cleaner->hasRect) return false;
    std::vector<std::pair<float, float>> path{{cleaner->CentreX(), cleaner->CentreY()}};
    std::vector<const SeenObject*> stains = view.RootsNamed("Stain_");
    if (stains.empty()) break;
    // Nearest stain next, starting from the sponge.
    std::vector<bool> used(stains.size(), false);
    for (size_t n = 0; n < stains.size(); ++n) {
      size_t best = 0;
      float bestDistance = 1e30f;
      for (size_t i = 0; i < stains.size(); ++i) {
        float d = std::hypot(stains[i]->CentreX() - path.back().first, stains[i]->CentreY() - path.back().second);
        if (!used[i] && d < bestDistance) best = i, bestDistance = d;
      }
      used[best] = true;
      path.emplace_back(stains[best]->CentreX(), stains[best]->CentreY());
    }
    Stroke(path, 20);
  }
  return WaitForWinAnimation(10);
}

// Level 5: hold each screw still on its board until it comes loose, the lowest first. A second
// and a half of holding is plenty; the win comes a while after the last screw, never the moment
// one comes out.
bool PlayerBot::PlayLockPuzzle() {
  for (int attempt = 0; attempt < 8; ++attempt) {
    SceneView view = Look();
    const SeenObject* lowest = nullptr;
    for (const SeenObject* board : view.RootsNamed("Board_")) {
      const SeenObject* lock = board->Child("lock");
      if (lock && lock->shown && lock->hasRect && (!lowest || lock->CentreY() < lowest->CentreY())) lowest = lock;
    }
    if (!lowest) break;
    const std::string boardPath = lowest->path.substr(0, lowest->path.rfind('/'));
    bool loose = Hold(lowest->CentreX(), lowest->CentreY(), 1.5, [&](const SceneView& v) {
      const SeenObject* board = v.Find(boardPath);
      return !board || !board->Child("lock");  // it left its board
    });
    if (!loose) return Fail("level 5: the screw of " + boardPath + " held for 1.5 s did not come loose");
    if (Look().Shown("LevelUI/UI_FrameAni"))
      return Fail("level 5: won as soon as the screw of " + boardPath + " came loose");
  }
  return WaitForWinAnimation(90);
}

// Level 6: grab the hand and chase each balloon with the needle tip, the lowest on screen first.
bool PlayerBot::PlayBalloonPuzzle() {
  SceneView view = Look();
  const SeenObject* hand = view.Find("Hand");
  if (!hand || !hand->hasRect) return false;
  // The view, which is the window only on the shapes the game uses whole.
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  float px = hand->CentreX(), py = hand->CentreY();
  Press(px, py);
  bool won = false;
  for (int frame = 0; frame < 30 * 60 && !won; ++frame) {  // half a minute of chasing
    view = Look();
    if (view.Shown("LevelUI/UI_FrameAni")) {
      won = true;
      break;
    }
    const SeenObject* needle = view.Find("Hand/needle");
    const SeenObject* target = nullptr;
    for (const SeenObject* b : view.RootsNamed("Balloon_")) {
      // A burst balloon has lost its picture; one below the screen is not in reach yet.
      if (!b->Enabled("SpriteRenderer") || !b->hasRect || b->CentreY() < 40 || b->CentreY() > height - 60) continue;
      if (!target || b->CentreY() < target->CentreY()) target = b;
    }
    if (!needle || !needle->hasRect || !target) {
      _app.Frame();
      continue;
    }
    // Aim a little above the balloon's centre: it keeps rising while the hand moves.
    float dx = target->CentreX() - needle->CentreX(), dy = target->CentreY() + 6 - needle->CentreY();
    float length = std::hypot(dx, dy), reach = 36;
    if (length > reach) dx *= reach / length, dy *= reach / length;
    px = Clamp(px + dx, 1, width - 1);
    py = Clamp(py + dy, 1, height - 1);
    MoveTo(px, py);
  }
  Release(px, py);
  return won;
}

// Level 7: hold the button until the bar is full.
bool PlayerBot::PlayLongPressPuzzle() {
  SceneView view = Look();
  const SeenObject* button = view.Find("Canvas/HoldButton");
  if (!button || !button->shown) return false;
  return Hold(button->CentreX(), button->CentreY(), 6.0,
              [](const SceneView& v) {
                const SeenObject* bar = v.Find("Canvas/Slider");
                const SeenObject* fill = v.Find("Canvas/Slider/Fill");
                return v.Shown("LevelUI/UI_FrameAni") ||
                       (bar && fill && fill->width >= bar->width - 0.5f && bar->width > 0);
              }) &&
         WaitForWinAnimation(5);
}

// Level 8: drag each item onto the place of the same number.
bool PlayerBot::PlayRecoverPuzzle() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SceneView view = Look();
    const SeenObject* items = view.Find("Canvas/Items");
    if (!items) return false;
    bool moved = false;
    // The highest number first: where two items overlap, that one lies on top.
    for (auto it = items->children.rbegin(); it != items->children.rend(); ++it) {
      const SeenObject& item = *it;
      const std::string number = item.name.substr(item.name.find('_') + 1);
      SceneView now = Look();
      const SeenObject* place = now.Find("Canvas/Places/Place_" + number);
      const SeenObject* current = now.Find("Canvas/Items/" + item.name);
      if (!place || !current || !current->hasRect) continue;
      if (std::fabs(current->CentreX() - place->CentreX()) < 1 && std::fabs(current->CentreY() - place->CentreY()) < 1)
        continue;  // home already
      Stroke({{current->CentreX(), current->CentreY()}, {place->CentreX(), place->CentreY()}}, 24);
      moved = true;
    }
    if (!moved) break;
  }
  return WaitForWinAnimation(10);
}

// Level 9: carry the can into the marked zone above the bin and let go.
bool PlayerBot::PlayThrowPuzzle() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SceneView view = Look();
    const SeenObject* can = view.Find("PopCan");
    const SeenObject* scope = view.Find("Scope");
    if (!can || !scope || !can->hasRect || !scope->hasRect) break;
    Stroke({{can->CentreX(), can->CentreY()}, {scope->CentreX(), scope->CentreY()}}, 24);
    if (WaitForWinAnimation(150)) return true;
  }
  return Look().Shown("LevelUI/UI_FrameAni");
}

// Level 10: turn cards two at a time, remembering every picture seen, and pair them up.
bool PlayerBot::PlayMemoryPuzzle() {
  const std::string list = "Canvas/PockerList/";
  auto card = [&](const SceneView& v, int n) { return v.Find(list + "PockerItem_" + std::to_string(n)); };
  if (!WaitUntil([&](const SceneView& v) { return card(v, 16) != nullptr; }, 5)) return false;
  auto faceUp = [&](const SceneView& v, int n) {
    const SeenObject* c = card(v, n);
    const SeenObject* face = c ? c->Child("Poker") : nullptr;
    return face && face->shown;
  };
  auto backShown = [&](const SceneView& v, int n) {
    const SeenObject* c = card(v, n);
    const SeenObject* back = c ? c->Child("BG") : nullptr;
    return back && back->shown;
  };
  auto gone = [&](const SceneView& v, int n) { return !faceUp(v, n) && !backShown(v, n); };
  std::map<int, std::string> seen;  // card number -> picture, once it was turned

  // Turns one face-down card and remembers its picture; false when the click was refused.
  auto turn = [&](int n) {
    for (int tries = 0; tries < 3; ++tries) {
      SceneView v = Look();
      const SeenObject* back = card(v, n) ? card(v, n)->Child("BG") : nullptr;
      if (!back || !back->shown) return false;
      Tap(back->CentreX(), back->CentreY());
      if (WaitUntil([&](const SceneView& w) { return faceUp(w, n); }, 20)) {
        Wait(0.15);  // let the face widen fully
        SceneView after = Look();
        const SeenObject* face = card(after, n) ? card(after, n)->Child("Poker") : nullptr;
        if (face && face->shown) seen[n] = face->sprite;
        return true;
      }
    }
    return false;
  };
  // Waits until the two turned cards have vanished or are both face down again.
  auto settle = [&](int a, int b) {
    bool ok = WaitUntil(
        [&](const SceneView& v) {
          return (gone(v, a) && gone(v, b)) || (backShown(v, a) && backShown(v, b) && !faceUp(v, a) && !faceUp(v, b));
        },
        120);
    Wait(0.2);  // the second card's back is still widening
    return ok;
  };

  for (int round = 0; round < 40; ++round) {
    SceneView v = Look();
    std::vector<int> left;
    for (int n = 1; n <= 16; ++n)
      if (!gone(v, n)) left.push_back(n);
    if (left.empty()) break;
    // A pair already known?
    int a = 0, b = 0;
    for (int i : left)
      for (int j : left)
        if (!a && i < j && seen.count(i) && seen.count(j) && seen[i] == seen[j]) a = i, b = j;
    if (a) {
      if (!turn(a) || !turn(b)) return false;
      settle(a, b);
      continue;
    }
    for (int n : left)
      if (!seen.count(n)) {
        a = n;
        break;
      }
    if (!a) return false;  // every card seen and no pair: cannot happen in a fair deal
    if (!turn(a)) return false;
    for (int n : left)
      if (n != a && seen.count(n) && seen[n] == seen[a]) b = n;
    if (!b)
      for (int n : left)
        if (n != a && !seen.count(n)) {
          b = n;
          break;
        }
    if (!b || !turn(b)) return false;
    settle(a, b);
  }
  return WaitForWinAnimation(10);
}

// Level 11: spread the tiny picture until it grows no more, then tap the key it shows.
bool PlayerBot::PlaySpreadPuzzle() {
  auto width = [&] {
    SceneView v = Look();
    const SeenObject* photo = v.Find("Canvas/Photo");
    return photo && photo->hasRect ? photo->width : 0.0f;
  };
  for (int spread = 0; spread < 12; ++spread) {
    SceneView view = Look();
    const SeenObject* photo = view.Find("Canvas/Photo");
    if (!photo || !photo->hasRect) return Fail("level 11: no picture on screen");
    const float cx = photo->CentreX(), cy = photo->CentreY(), before = photo->width;
    if (_pointer == Pointer::Touch) {
      // Two fingers near the middle, drawn apart along a slant.
      _app.Touch(InputEvent::Type::TouchDown, cx - 15, cy - 10, 0);
      _app.Touch(InputEvent::Type::TouchDown, cx + 15, cy + 10, 1);
      _app.Frame();
      for (int k = 1; k <= 12; ++k) {
        float d = 15 + 10.0f * k;
        _app.Touch(InputEvent::Type::TouchMove, cx - d, cy - d * 0.66f, 0);
        _app.Touch(InputEvent::Type::TouchMove, cx + d, cy + d * 0.66f, 1);
        _app.Frame();
      }
      _app.Touch(InputEvent::Type::TouchUp, cx - 135, cy - 89, 0);
      _app.Touch(InputEvent::Type::TouchUp, cx + 135, cy + 89, 1);
      _app.Frame();
    } else {
      _app.Mouse(InputEvent::Type::MouseMove, cx, cy);
      _app.Frame();
      for (int k = 0; k < 3; ++k) {
        _app.Wheel(1);
        _app.Frame();
      }
    }
    if (width() <= before + 0.5f) break;  // as big as it gets
  }
  SceneView view = Look();
  const SeenObject* key = view.Find("Canvas/Photo/Key");
  if (!key || !key->shown) return Fail("level 11: no key in the picture");
  Tap(key->CentreX(), key->CentreY());
  if (!WaitForWinAnimation(90)) return Fail("level 11: the key at full size did not win");
  return true;
}

// Level 12: watch which lamps light up, in order, then tap them back; round after round.
bool PlayerBot::PlayRepeatPuzzle() {
  auto litLamp = [](const SceneView& v) {
    for (int n = 1; n <= 4; ++n)
      if (v.Shown("Canvas/Lamps/Lamp_" + std::to_string(n) + "/Glow")) return n;
    return 0;
  };
  for (int round = 0; round < 6; ++round) {
    if (Look().Shown("LevelUI/UI_FrameAni")) return true;
    // The glow of the last tap fades first; then the show: each lamp as it lights, until none
    // has lit for a second.
    WaitUntil([&](const SceneView& v) { return litLamp(v) == 0; }, 60);
    std::vector<int> shown;
    int last = 0, quiet = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
      _app.Frame();
      int lit = litLamp(Look());
      if (lit && lit != last) shown.push_back(lit), quiet = 0;
      last = lit;
      if (!lit && ++quiet > 60 && !shown.empty()) break;
      if (lit) quiet = 0;
    }
    if (shown.empty()) return Fail("level 12: no lamp lit up to repeat");
    for (int n : shown) {
      SceneView v = Look();
      const SeenObject* lamp = v.Find("Canvas/Lamps/Lamp_" + std::to_string(n));
      if (!lamp || !lamp->hasRect) return Fail("level 12: lamp " + std::to_string(n) + " is not on screen");
      Tap(lamp->CentreX(), lamp->CentreY());
      _app.Frame(4);
    }
    if (WaitForWinAnimation(20)) return true;
  }
  return Fail("level 12: six rounds repeated and no win");
}

// Level 13: read where each piece stands, find the shortest way back to the picture and slide.
bool PlayerBot::PlaySlidePuzzle() {
  using State = std::array<int, 9>;  // the piece in each cell (0 for the gap), row by row
  auto read = [&](State& cells) {
    SceneView v = Look();
    const SeenObject* board = v.Find("Canvas/Board");
    if (!board || !board->hasRect) return false;
    cells.fill(0);
    const float step = board->width * 120 / 400;  // the tray is 400 wide, a cell 120
    for (int n = 1; n <= 8; ++n) {
      const SeenObject* piece = v.Find("Canvas/Board/Piece_" + std::to_string(n));
      if (!piece || !piece->shown) return false;
      // Which piece of the picture it is, from the picture it shows.
      int shows = std::atoi(piece->sprite.c_str() + piece->sprite.rfind('_') + 1);
      int col = static_cast<int>(std::lround((piece->CentreX() - board->CentreX()) / step)) + 1;
      int row = 1 - static_cast<int>(std::lround((piece->CentreY() - board->CentreY()) / step));
      if (col < 0 || col > 2 || row < 0 || row > 2 || shows < 1 || shows > 8) return false;
      cells[row * 3 + col] = shows;
    }
    return true;
  };
  State start;
  if (!read(start)) return Fail("level 13: the pieces could not be read off the board");
  const State goal{1, 2, 3, 4, 5, 6, 7, 8, 0};
  std::map<State, State> from{{start, start}};
  std::queue<State> todo;
  todo.push(start);
  while (!todo.empty() && !from.count(goal)) {
    State s = todo.front();
    todo.pop();
    int gap = static_cast<int>(std::find(s.begin(), s.end(), 0) - s.begin());
    for (int d : {-3, 3, -1, 1}) {
      int to = gap + d;
      if (to < 0 || to > 8 || ((d == -1 || d == 1) && to / 3 != gap / 3)) continue;
      State next = s;
      std::swap(next[gap], next[to]);
      if (from.emplace(next, s).second) todo.push(next);
    }
  }
  if (!from.count(goal)) return Fail("level 13: the picture cannot be put together from here");
  std::vector<int> slides;  // the piece moved at each step
  for (State s = goal; s != start; s = from[s]) {
    const State& before = from[s];
    slides.push_back(before[std::find(s.begin(), s.end(), 0) - s.begin()]);
  }
  std::reverse(slides.begin(), slides.end());
  for (int n : slides) {
    if (!TapOn("Canvas/Board/Piece_" + std::to_string(n)))
      return Fail("level 13: piece " + std::to_string(n) + " is gone");
    _app.Frame(10);  // the slide takes 0.12 s
  }
  return WaitForWinAnimation(90);
}

// Level 14: which lanterns to press follows from the dark ones: each press flips a cross, so
// solve for the presses over GF(2), then press them.
bool PlayerBot::PlayTogglePuzzle() {
  constexpr int Side = 5, N = Side * Side;
  SceneView view = Look();
  std::array<std::array<int, N + 1>, N> m{};
  for (int r = 0; r < Side; ++r)
    for (int c = 0; c < Side; ++c) {
      const SeenObject* lantern = view.Find("Canvas/Lanterns/Lantern_" + std::to_string(r) + "_" + std::to_string(c));
      if (!lantern || !lantern->shown) return Fail("level 14: a lantern is missing");
      int i = r * Side + c;
      m[i][N] = lantern->sprite.find("lantern_off") != std::string::npos;
      for (int j = 0; j < N; ++j) {
        int jr = j / Side, jc = j % Side;
        m[i][j] = std::abs(jr - r) + std::abs(jc - c) <= 1;
      }
    }
  std::vector<int> pivotOf(N, -1);
  int row = 0;
  for (int col = 0; col < N && row < N; ++col) {
    int p = row;
    while (p < N && !m[p][col]) ++p;
    if (p == N) continue;
    std::swap(m[p], m[row]);
    for (int i = 0; i < N; ++i)
      if (i != row && m[i][col])
        for (int k = 0; k <= N; ++k) m[i][k] ^= m[row][k];
    pivotOf[col] = row++;
  }
  for (int i = row; i < N; ++i)
    if (m[i][N]) return Fail("level 14: no presses light every lantern");
  for (int col = 0; col < N; ++col) {
    if (pivotOf[col] < 0 || !m[pivotOf[col]][N]) continue;
    if (!TapOn("Canvas/Lanterns/Lantern_" + std::to_string(col / Side) + "_" + std::to_string(col % Side)))
      return Fail("level 14: a lantern to press is not on screen");
    _app.Frame();
  }
  return WaitForWinAnimation(90);
}

// Level 15: find a way for the water through the pieces as they can be turned, from the tap's
// row to the flower's, then turn each piece on it until it fits.
bool PlayerBot::PlayPipePuzzle() {
  constexpr int Side = 4;
  enum { N = 1, E = 2, S = 4, W = 8 };
  SceneView view = Look();
  std::array<int, Side * Side> kind{}, turns{};
  std::array<float, Side> rowY{};
  for (int i = 0; i < Side * Side; ++i) {
    const SeenObject* pipe =
        view.Find("Canvas/Pipes/Pipe_" + std::to_string(i / Side) + "_" + std::to_string(i % Side));
    if (!pipe || !pipe->hasRect) return Fail("level 15: a pipe piece is missing");
    const std::string& art = pipe->sprite;
    kind[i] = art.find("straight") != std::string::npos ? 1
              : art.find("corner") != std::string::npos ? 2
              : art.find("tee") != std::string::npos    ? 3
                                                        : 0;
    // Turned clockwise a quarter at a time: 0, 270, 180 or 90 degrees on screen.
    turns[i] = static_cast<int>(std::lround(std::fmod(360 - pipe->angle, 360.0f) / 90)) % 4;
    rowY[i / Side] = pipe->CentreY();
  }
  auto nearestRow = [&](const char* path) {
    const SeenObject* o = view.Find(path);
    if (!o || !o->hasRect) return -1;
    int best = 0;
    for (int r = 1; r < Side; ++r)
      if (std::fabs(rowY[r] - o->CentreY()) < std::fabs(rowY[best] - o->CentreY())) best = r;
    return best;
  };
  const int source = nearestRow("Canvas/Tap"), drain = nearestRow("Canvas/Flower");
  if (source < 0 || drain < 0) return Fail("level 15: no tap or no flower beside the pipes");
  auto openings = [](int k, int t) {
    int o = k == 1 ? N | S : k == 2 ? N | E : k == 3 ? N | E | S : 0;
    for (int i = 0; i < t; ++i) o = ((o << 1) | (o >> 3)) & 15;
    return o;
  };
  // Depth first through cells not yet on the way, entering each from a side.
  std::array<int, Side * Side> want{};
  std::array<bool, Side * Side> used{};
  std::function<bool(int, int)> walk = [&](int cell, int entry) {
    used[cell] = true;
    for (int t = 0; t < 4; ++t) {
      int o = openings(kind[cell], t);
      if (!(o & entry)) continue;
      want[cell] = t;
      int r = cell / Side, c = cell % Side;
      if (r == drain && c == Side - 1 && (o & E)) return true;
      const int steps[4][3] = {{N, -1, 0}, {E, 0, 1}, {S, 1, 0}, {W, 0, -1}};
      for (auto& s : steps) {
        if (s[0] == entry || !(o & s[0])) continue;
        int nr = r + s[1], nc = c + s[2];
        if (nr < 0 || nr >= Side || nc < 0 || nc >= Side || used[nr * Side + nc]) continue;
        if (walk(nr * Side + nc, ((s[0] << 2) | (s[0] >> 2)) & 15)) return true;
      }
    }
    used[cell] = false;
    return false;
  };
  if (!walk(source * Side, W)) return Fail("level 15: no way for the water through these pieces");
  for (int i = 0; i < Side * Side; ++i) {
    if (!used[i]) continue;
    int taps = (want[i] - turns[i] + 4) % 4;
    // A straight piece fits turned by half a turn either way.
    if (kind[i] == 1) taps = std::min(taps, (want[i] + 2 - turns[i] + 8) % 4);
    for (int k = 0; k < taps; ++k) {
      if (!TapOn("Canvas/Pipes/Pipe_" + std::to_string(i / Side) + "_" + std::to_string(i % Side)))
        return Fail("level 15: a pipe piece to turn is not on screen");
      _app.Frame(10);  // a quarter turn takes 0.15 s
    }
  }
  return WaitForWinAnimation(120);
}

// Level 16: pull the rug off the trapdoor sideways, open the trapdoor, take what is inside.
bool PlayerBot::PlayRugPuzzle() {
  SceneView view = Look();
  const SeenObject* rug = view.Find("Canvas/Rug");
  const SeenObject* hatch = view.Find("Canvas/Hatch");
  if (!rug || !hatch || !rug->hasRect || !hatch->hasRect) return false;
  // Far enough that the rug's near edge clears the trapdoor's.
  float pull = hatch->x - (rug->x + rug->width) - 12;
  if (pull < 0) Stroke({{rug->CentreX(), rug->CentreY()}, {rug->CentreX() + pull, rug->CentreY()}}, 24);
  for (int tries = 0; tries < 3 && !Look().Shown("Canvas/HatchOpen"); ++tries) TapOn("Canvas/Hatch");
  if (!Look().Shown("Canvas/HatchOpen")) return false;
  return TapOn("Canvas/HatchOpen/Gem") && WaitForWinAnimation(10);
}

// Level 17: the melon's weight is unknown. Try the weights on the right pan, lightest sets
// first, watching the beam, until it hangs level.
bool PlayerBot::PlayBalancePuzzle() {
  const std::string scale = "Canvas/Scale/";
  SceneView view = Look();
  const SeenObject* root = view.Find("Canvas/Scale");
  if (!root) return false;
  struct Weight {
    std::string path;
    int mass;
  };
  std::vector<Weight> weights;
  for (const SeenObject& o : root->children) {
    const SeenObject* label = o.Child("Mass");
    if (StartsWith(o.name, "Weight_") && label && label->hasText)
      weights.push_back({scale + o.name, std::atoi(label->text.c_str())});
  }
  const int n = static_cast<int>(weights.size());
  std::vector<int> sets;
  for (int set = 1; set < (1 << n); ++set) sets.push_back(set);
  auto total = [&](int set) {
    int sum = 0;
    for (int i = 0; i < n; ++i)
      if (set & (1 << i)) sum += weights[i].mass;
    return sum;
  };
  std::stable_sort(sets.begin(), sets.end(), [&](int a, int b) { return total(a) < total(b); });
  auto centre = [&](const std::string& path, float& x, float& y) {
    SceneView v = Look();
    const SeenObject* o = v.Find(path);
    if (!o || !o->hasRect) return false;
    x = o->CentreX();
    y = o->CentreY();
    return true;
  };
  for (int set : sets) {
    float px, py, wx, wy;
    for (int i = 0; i < n; ++i)
      if ((set & (1 << i)) && centre(weights[i].path, wx, wy) && centre(scale + "PanRight", px, py))
        Stroke({{wx, wy}, {px, py + 20}}, 24);
    // Let the beam swing and come to rest level, or take the weights back off.
    if (WaitForWinAnimation(200)) return true;
    for (int i = 0; i < n; ++i)
      if ((set & (1 << i)) && centre(weights[i].path, wx, wy))
        Stroke({{wx, wy}, {root->CentreX(), wy}}, 24);  // let go between the pans: back to the shelf
  }
  return false;
}

// Level 18: build a tower on the widest block where it lies, the others on it from the widest
// down, each lifted clear of the rest and let go just above the tower's top, until it rests at
// the line.
bool PlayerBot::PlayStackPuzzle() {
  SceneView view = Look();
  std::vector<const SeenObject*> sorted = view.RootsNamed("Block_");
  if (sorted.size() < 2 || !view.Find("Goal")) return false;
  std::sort(sorted.begin(), sorted.end(), [](const SeenObject* a, const SeenObject* b) { return a->width > b->width; });
  const float x = sorted[0]->CentreX();
  float top = sorted[0]->y + sorted[0]->height;
  std::vector<std::string> rest;
  for (size_t i = 1; i < sorted.size(); ++i) rest.push_back(sorted[i]->name);
  for (const std::string& name : rest) {
    SceneView v = Look();
    const SeenObject* b = v.Find(name);
    if (!b || !b->hasRect) return false;
    float h = std::min(b->width, b->height), high = top + h * 1.5f;
    // A block in the hand shoves what it meets: up first, across above the tower, then down.
    Stroke({{b->CentreX(), b->CentreY()}, {b->CentreX(), high}, {x, high}, {x, top + h / 2 + 3}}, 12);
    Wait(0.8);
    SceneView after = Look();
    const SeenObject* landed = after.Find(name);
    if (landed) top = std::max(top, landed->y + landed->height);
  }
  return WaitForWinAnimation(150);
}

// Level 19: count the ducks on the pond and enter the count.
bool PlayerBot::PlayCountPuzzle() {
  SceneView view = Look();
  const SeenObject* pond = view.Find("Canvas/Pond");
  if (!pond) return false;
  int ducks = 0;
  for (const SeenObject& o : pond->children)
    if (StartsWith(o.name, "Duck_") && o.shown) ++ducks;
  if (ducks <= 0) return false;
  for (char digit : std::to_string(ducks))
    if (!TapOn("Canvas/Keypad/Key_" + std::string(1, digit))) return false;
  return TapOn("Canvas/Keypad/Key_Enter") && WaitForWinAnimation(10);
}

// Level 20: compare the two pictures thing by thing; tap each thing that is in one and not the
// other, or looks different in the two.
bool PlayerBot::PlaySpotPuzzle() {
  SceneView view = Look();
  const SeenObject* a = view.Find("Canvas/PictureA");
  const SeenObject* b = view.Find("Canvas/PictureB");
  if (!a || !b) return false;
  std::vector<std::pair<float, float>> taps;
  auto compare = [&](const SeenObject& one, const SeenObject& other) {
    for (const SeenObject& o : one.children) {
      if (!o.shown || o.sprite.empty() || !o.hasRect) continue;
      const SeenObject* twin = other.Child(o.name);
      if (!twin || !twin->shown || twin->sprite != o.sprite) taps.emplace_back(o.CentreX(), o.CentreY());
    }
  };
  compare(*a, *b);
  // What only the second has; a thing in both but different is tapped once, in the first.
  for (const SeenObject& o : b->children)
    if (o.shown && !o.sprite.empty() && o.hasRect && !a->Child(o.name)) taps.emplace_back(o.CentreX(), o.CentreY());
  if (taps.empty()) return false;
  for (auto& [x, y] : taps) {
    Tap(x, y);
    Wait(0.1);
  }
  return WaitForWinAnimation(10);
}

}  // namespace e2e
