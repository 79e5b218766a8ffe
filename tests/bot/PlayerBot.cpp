/*
 * Plays the game as a person would: it takes snapshots of the object tree, decides from them, and
 * sends touch or mouse events at the places it saw. A snapshot is a plain copy, so it goes stale
 * as soon as a frame runs, and the methods look again after acting. Input passes mostly through
 * Send, which runs one frame per event; WaitUntil then runs frames until a look shows the expected
 * state or the limit is reached. The methods for lists, levels and settings are chains of these
 * two, and stop with false at the first step that fails.
 */
#include "bot/PlayerBot.h"

#include <algorithm>
#include <cmath>

#include "bot/LevelPlay.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/TreeDump.h"
#include "game/share/manager/LanguageRegistry.h"

namespace e2e {
namespace {
using engine::InputEvent;

constexpr const char* HomeScene = "HomeScene";
constexpr const char* LevelListPath = "HomeCanvas/Panel/Scroll View/Viewport/Content";
constexpr const char* ViewportPath = "HomeCanvas/Panel/Scroll View/Viewport";
constexpr const char* PageNumberPath = "HomeCanvas/Panel/PageDots/NumText/Text";
constexpr const char* SettingsPath = "HomeCanvas/SettingPanel/BgImage";

// What the tree dump would show of an object, taken from the object itself: the same fields,
// without writing and parsing the dump every time the bot looks.
SeenObject See(const engine::SceneObject& o, const std::string& parentPath) {
  // Copies the object and, by recursion, its whole subtree. Paths grow from the root's name
  // downwards, so a child B of root A gets "A/B", the form Find takes.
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
    // A component waiting to be destroyed is left out, so the reserved count is only an upper
    // limit.
    if (!c->IsDestroyRequested()) s.components.emplace_back(c->TypeName(), c->Enabled());
  }
  s.children.reserve(static_cast<size_t>(o.ChildCount()));
  for (int i = 0; i < o.ChildCount(); ++i) s.children.push_back(See(*o.Child(i), s.path));
  return s;
}

// Splits off the first name and leaves the rest to At: "Canvas/StartButton" looks for a root
// "Canvas", then for "StartButton" below it. Roots may share a name, so a root without the rest of
// the path does not end the search.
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

}  // namespace

// Folds an angle into the range above -180 up to and including 180. fmod keeps the sign and leaves
// less than a full turn, so one correction is enough: 270 becomes -90, and -180 becomes 180.
float FoldDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Accepts null for the parent, so the result of a failed Find can be passed straight in.
bool ChildShown(const SeenObject* o, const std::string& child) {
  const SeenObject* c = o ? o->Child(child) : nullptr;
  return c && c->shown;
}

// ---- what the screen shows -------------------------------------------------------------------

bool SeenObject::Enabled(const std::string& type) const {
  // The first component of the type decides; an object without one counts as not enabled.
  for (auto& [t, enabled] : components)
    if (t == type) return enabled;
  return false;
}

const SeenObject* SeenObject::Child(const std::string& childName) const {
  for (const SeenObject& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

// Goes down one name per round and takes the first child of that name, without trying its
// namesakes. A missing child makes `o` null and ends the loop. An empty path would look for a
// child with an empty name, which is why FindIn handles that case itself.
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
  // Persistent objects are kept apart from the loaded scenes: Find reaches them last, and
  // RootsNamed does not search them.
  for (const engine::SceneObject* root : scenes.PersistentScene().Roots()) view._persistent.push_back(See(*root, ""));
  return view;
}

const SeenObject* SceneView::Find(const std::string& path) const {
  // The pointer returned here points into this view, so the view must outlive it. Callers keep the
  // view in a local variable for that reason.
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

// Empty while a switch has more than one scene loaded, so callers do not act on a scene that is
// about to go.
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
  // How long each press lasted, from the frame it went down in to the frame it came up in.
  if (touch == InputEvent::Type::TouchDown) _pressedAt = engine::Time::GameTime();
  // The touch type marks the phase for the mouse as well, so both pointers are timed. A release
  // with no press before it is not counted, because -1 means nothing is down.
  if (touch == InputEvent::Type::TouchUp && _pressedAt >= 0) {
    _hands.longestPress = std::max(_hands.longestPress, engine::Time::GameTime() - _pressedAt);
    _pressedAt = -1;
  }
  _app.Frame();
}

void PlayerBot::Press(float x, float y) {
  // A mouse is over the spot before its button goes down, as a real one is.
  if (_pointer == Pointer::Mouse) _app.Mouse(InputEvent::Type::MouseMove, x, y);
  // No frame is run between the mouse move and the button, so a press costs one frame with either
  // pointer.
  Send(InputEvent::Type::TouchDown, InputEvent::Type::MouseDown, x, y);
}

void PlayerBot::MoveTo(float x, float y) { Send(InputEvent::Type::TouchMove, InputEvent::Type::MouseMove, x, y); }

void PlayerBot::Release(float x, float y) { Send(InputEvent::Type::TouchUp, InputEvent::Type::MouseUp, x, y); }

// Takes two frames, one with the pointer down and one after it is let go.
void PlayerBot::Tap(float x, float y) {
  Press(x, y);
  Release(x, y);
}

// True means only that a visible object with a rectangle was found and its centre tapped. Whether
// the tap had any effect is for the caller to check.
bool PlayerBot::TapOn(const std::string& path) {
  SceneView view = Look();
  const SeenObject* o = view.Find(path);
  if (!o || !o->shown || !o->hasRect) return false;
  Tap(o->CentreX(), o->CentreY());
  return true;
}

// Drags through the points with at most `step` of movement per frame, so `step` must be above
// zero. A single point makes a tap, and no points do nothing.
void PlayerBot::Stroke(const std::vector<std::pair<float, float>>& points, float step) {
  if (points.empty()) return;
  float x = points[0].first, y = points[0].second;
  Press(x, y);
  for (size_t i = 1; i < points.size(); ++i) {
    float tx = points[i].first, ty = points[i].second;
    // A distance of 100 with a step of 30 gives ceil(3.33) = 4 moves of 25 each. Two equal points
    // still give one move, which keeps the division below valid.
    int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(tx - x, ty - y) / step)));
    // The start is kept apart because x and y change in the loop, and each position is worked out
    // from the segment's start.
    float sx = x, sy = y;
    for (int k = 1; k <= steps; ++k) {
      x = sx + (tx - sx) * k / steps;
      y = sy + (ty - sy) * k / steps;
      MoveTo(x, y);
    }
  }
  Release(x, y);
}

// Holds until `done` is true or the time is up, counting 60 frames to a second: 1.5 seconds are 90
// frames. Without a `done` the full time is held and the result is true; with one, running out of
// time gives false.
bool PlayerBot::Hold(float x, float y, double maxSeconds, const std::function<bool(const SceneView&)>& done) {
  if (_holdAssist) {
    // A tap holds, and a tap where it was held lets go unless the hold ended by itself.
    Tap(x, y);
    // With no condition the lambda stays false, so the wait lasts the full time and the second tap
    // ends the hold.
    bool held = WaitUntil([&](const SceneView& v) { return done && done(v); }, static_cast<int>(maxSeconds * 60 + 0.5));
    if (!held) Tap(x, y);
    return held || !done;
  }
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

// Sends both fingers in the same frame under ids 0 and 1. It uses touch whatever the bot's pointer
// is, and bypasses Send, so these presses do not enter longestPress. The counter goes up per call,
// so down, move and up count separately.
void PlayerBot::TwoFingers(InputEvent::Type touch, std::pair<float, float> first, std::pair<float, float> second) {
  ++_hands.secondFinger;
  _app.Touch(touch, first.first, first.second, 0);
  _app.Touch(touch, second.first, second.second, 1);
  _app.Frame();
}

void PlayerBot::HoverMouse(float x, float y) {
  _app.Mouse(InputEvent::Type::MouseMove, x, y);
  _app.Frame();
}

void PlayerBot::TurnWheel(float notches) {
  // Counts calls, not notches.
  ++_hands.wheelTurns;
  _app.Wheel(notches);
  _app.Frame();
}

void PlayerBot::Wait(double seconds) { _app.Seconds(seconds); }

void PlayerBot::Idle(int frames) { _app.Frame(frames); }

// Looks before the first frame, so a state already reached costs no time, and once more after the
// last frame. With a limit of 2 it runs at most two frames and looks three times.
bool PlayerBot::WaitUntil(const std::function<bool(const SceneView&)>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done(Look())) return true;
    _app.Frame();
  }
  return done(Look());
}

// ---- the road of a play ----------------------------------------------------------------------

bool PlayerBot::WaitForScene(const std::string& name, int maxFrames) {
  // The name alone is not enough: the new scene may be current while the old one is still loaded.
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
  // The first reason is kept, so the specific one given by a play is not replaced by the general
  // one WinLevel adds later. The result is false so that callers can return the call itself.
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

// Buttons sit two levels below the content, inside pages. Entries of pages scrolled out of view
// are listed too, with their positions outside the viewport, which ShowLevelInList relies on.
std::vector<LevelEntry> PlayerBot::LevelList() const {
  std::vector<LevelEntry> out;
  SceneView view = Look();
  const SeenObject* content = view.Find(LevelListPath);
  if (!content) return out;
  for (const SeenObject& page : content->children)
    for (const SeenObject& button : page.children) {
      const SeenObject* number = button.Child("Text");
      // Hidden buttons and those without a number text are not levels to choose from.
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

// The list is read again after the scrolling, because the positions from before it no longer hold.
// The lock is not looked at: the tap is sent anyway, and the result tells whether the level's
// scene came up.
bool PlayerBot::EnterLevel(int level) {
  if (!ShowLevelInList(level)) return false;
  for (const LevelEntry& e : LevelList())
    if (e.level == level) {
      Tap(e.x, e.y);
      return WaitForScene("Level_" + std::to_string(level));
    }
  return false;
}

// Gives 0 when no page number is visible.
int PlayerBot::ShownPage() const {
  SceneView view = Look();
  const SeenObject* number = view.Find(PageNumberPath);
  return number && number->shown && number->hasText ? std::atoi(number->text.c_str()) : 0;
}

bool PlayerBot::ShowLevelInList(int level) {
  // Each round measures afresh and swipes once, so a swipe that falls short is made up for by the
  // next. After eight the search is given up.
  for (int swipe = 0; swipe < 8; ++swipe) {
    SceneView view = Look();
    const SeenObject* viewport = view.Find(ViewportPath);
    if (!viewport || !viewport->hasRect) return false;
    const LevelEntry* entry = nullptr;
    // `entry` points into this list, so the list has to live until the end of the round.
    std::vector<LevelEntry> list = LevelList();
    for (const LevelEntry& e : list)
      if (e.level == level) entry = &e;
    if (!entry) return false;
    // The button's centre must lie between the viewport's sides: with x 20 and width 500, between
    // 20 and 520. A swipe would then run between 120 and 420.
    if (entry->x > viewport->x && entry->x < viewport->x + viewport->width) return true;
    // A finger's swipe across most of the list, towards the page that holds the level.
    const float y = viewport->CentreY(), left = viewport->x + viewport->width * 0.2f,
                right = viewport->x + viewport->width * 0.8f;
    // The content follows the finger, so a level off to the left needs a drag to the right.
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
          // At rest means two looks one frame apart differ by less than 0.01. The far-off starting
          // value of `last` keeps the first look from passing.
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
  // Read before the tap, because the number of the level being left is needed to name the next
  // one. It is 0 outside a level and during a switch, and then nothing is tapped.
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
  // The second tap does not wait for the panel, so the panel has to be visible by the end of the
  // first tap's two frames.
  return TapOn("LevelUI/ButtonPanel/BackButton") && TapOn("LevelUI/BackPanel/SkipButton") && WaitForWinPanel();
}

bool PlayerBot::SkipFromQuestionPanel() {
  return TapOn("LevelUI/ButtonPanel/QusButton") && TapOn("LevelUI/QusPanel/SkipButton") && WaitForWinPanel();
}

bool PlayerBot::HomeFromBackPanel() {
  return TapOn("LevelUI/ButtonPanel/BackButton") && TapOn("LevelUI/BackPanel/HomeButton") && WaitForScene(HomeScene);
}

bool PlayerBot::WinLevel() {
  // Fail keeps the first reason, so one left from an earlier level would hide this level's.
  _trouble.clear();
  const int level = CurrentLevel();
  if (level == 0) return Fail("no level on screen (the scene is " + Look().CurrentScene() + ")");
  const LevelPlay* play = PlayOf(level);
  if (!play)
    return Fail("level " + std::to_string(level) + ": the player bot knows no way to win it; give it one in " +
                "tests/levels/level_" + std::to_string(level) + "/ (a *Play.cpp, bot/LevelPlay.h)");
  const bool solved = play->win(*this);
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
  auto on = [&](const char* row) {
    // A row is on only when its on button shows and its off button does not. Both or neither read
    // as off, and so does a hidden panel.
    return view.Shown(bg + "/" + row + "/OnBtn") && !view.Shown(bg + "/" + row + "/OffBtn");
  };
  s.soundOn = on("Sound");
  s.vibrationOn = on("Shake");
  s.holdAssistOn = on("HoldAssist");
  // The language row shows the language in use by its own name.
  const SeenObject* choice = view.Find(bg + "/Language/Choice/Text");
  // Stays "?" when the text is missing or matches no language's own name.
  s.language = "?";
  for (const auto& language : game::LanguageRegistry::All())
    if (choice && choice->text == language.ownName) s.language = language.code;
  return s;
}

// Taps whichever button is showing, since it stands for the present state, and expects the
// opposite one in its place. The final look must be a new one, because `view` still holds the
// state before the tap.
bool PlayerBot::ToggleRow(const std::string& row) {
  SceneView view = Look();
  std::string base = std::string(SettingsPath) + "/" + row;
  bool on = view.Shown(base + "/OnBtn");
  if (!TapOn(base + (on ? "/OnBtn" : "/OffBtn"))) return false;
  return Look().Shown(base + (on ? "/OffBtn" : "/OnBtn"));
}

bool PlayerBot::ToggleSound() { return ToggleRow("Sound"); }
bool PlayerBot::ToggleVibration() { return ToggleRow("Shake"); }
bool PlayerBot::ToggleHoldAssist() { return ToggleRow("HoldAssist"); }

bool PlayerBot::ChooseLanguage(const std::string& language) {
  // The language in use needs no tap, and the steps below rely on an Unselect button, which they
  // expect on a language not yet chosen.
  if (Settings().language == language) return true;
  // The language row opens the list of languages; a choice closes it.
  const std::string row = std::string(SettingsPath) + "/Language";
  std::string choice;
  for (const auto& each : game::LanguageRegistry::All())
    if (language == each.code) choice = row + "/" + each.choiceName;
  // A code that the registry does not list ends here, before the list is opened.
  if (choice.empty()) return false;
  return TapOn(row + "/Choice") && WaitUntil([&](const SceneView& v) { return v.Shown(choice + "/Unselect"); }, 2) &&
         TapOn(choice + "/Unselect") && Settings().language == language;
}

}  // namespace e2e
