#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "support/TestApp.h"

namespace e2e {

/// One object of the scene tree as the screen shows it: what the tree dump shows of it (names,
/// shown flags, rectangles, pictures, texts), never the game's components' inner state.
struct SeenObject {
  std::string name;
  std::string path;
  bool shown = false;  ///< active in the hierarchy
  bool hasRect = false;
  float x = 0, y = 0, width = 0, height = 0;  ///< screen rectangle, origin bottom left
  float angle = 0;                            ///< degrees about the screen axis, 0 to 360
  std::string sprite;
  std::string text;
  bool hasText = false;
  std::vector<std::pair<std::string, bool>> components;  ///< type and enabled flag
  std::vector<SeenObject> children;

  float CentreX() const { return x + width / 2; }
  float CentreY() const { return y + height / 2; }
  bool Contains(float px, float py) const {
    return hasRect && px >= x && px <= x + width && py >= y && py <= y + height;
  }
  /// True when the object carries a component of `type` that is enabled.
  bool Enabled(const std::string& type) const;
  const SeenObject* Child(const std::string& childName) const;
  /// A descendant at a slash path below this object.
  const SeenObject* At(const std::string& subPath) const;
};

/// A snapshot of every loaded scene and the persistent objects.
class SceneView {
 public:
  static SceneView Take();

  /// The first object at a slash path, searched scene by scene, then among the persistent ones.
  const SeenObject* Find(const std::string& path) const;
  /// True when the object exists and is shown.
  bool Shown(const std::string& path) const;
  const std::string& CurrentScene() const { return _active; }
  int LoadedSceneCount() const { return static_cast<int>(_scenes.size()); }
  /// Every root object of the loaded scenes whose name starts with `prefix`.
  std::vector<const SeenObject*> RootsNamed(const std::string& prefix) const;

 private:
  struct Scene {
    std::string name;
    std::vector<SeenObject> objects;
  };
  std::vector<Scene> _scenes;
  std::vector<SeenObject> _persistent;
  std::string _active;
};

/// True when `o` has a child of that name and it is shown.
bool ChildShown(const SeenObject* o, const std::string& child);
/// A degree angle folded into (-180, 180]: how far it is from upright.
float FoldDegrees(float degrees);

enum class Pointer { Touch, Mouse };

/// One button of the home level list as shown.
struct LevelEntry {
  int level = 0;
  bool locked = false;
  bool passed = false;
  float x = 0, y = 0;
};

/// The settings panel as shown.
struct SettingsView {
  bool soundOn = false;
  bool vibrationOn = false;
  bool holdAssistOn = false;
  std::string language;  ///< the code of the language the language row names ("zh", "ja" ...)
};

/// Plays the game through injected touches or mouse events, deciding only from what the screen
/// shows: positions, shown and hidden objects, pictures once turned face up, texts. It knows each
/// level's rule as a player who read the hint would (each level's play, in the level's test
/// folder), and nothing of the puzzle's inner state.
class PlayerBot {
 public:
  explicit PlayerBot(test::TestApp& app, Pointer pointer = Pointer::Touch) : _app(app), _pointer(pointer) {}

  void UsePointer(Pointer pointer) { _pointer = pointer; }
  Pointer UsedPointer() const { return _pointer; }
  /// Plays holds as a player with hold assist on does (it must be on in the settings): a tap
  /// starts the hold, and a tap lets go when the hold did not end by itself.
  void UseHoldAssist(bool on) { _holdAssist = on; }
  /// What the bot's hands did so far: frames with a second finger, wheel turns, the longest
  /// press of one pointer (game seconds from its down to its up).
  struct Hands {
    int secondFinger = 0;
    int wheelTurns = 0;
    double longestPress = 0;
  };
  const Hands& HandsUsed() const { return _hands; }
  /// Starts counting anew.
  void ForgetHands() { _hands = {}; }
  SceneView Look() const { return SceneView::Take(); }
  /// Name of the current scene once it is the only one loaded; empty during a switch.
  std::string SettledScene() const;

  // ---- hands: each step runs one frame ----
  void Press(float x, float y);
  void MoveTo(float x, float y);
  void Release(float x, float y);
  void Tap(float x, float y);
  /// Taps the centre of a shown object; false when it is not on screen.
  bool TapOn(const std::string& path);
  /// Presses at the first point, moves in steps of at most `step` pixels through the others and
  /// releases at the last.
  void Stroke(const std::vector<std::pair<float, float>>& points, float step = 24);
  /// Presses and keeps the pointer still until `done` holds or `maxSeconds` passed, then releases.
  bool Hold(float x, float y, double maxSeconds, const std::function<bool(const SceneView&)>& done = {});
  /// Two fingers (ids 0 and 1) go down, move or lift at once, in one frame.
  void TwoFingers(engine::InputEvent::Type touch, std::pair<float, float> first, std::pair<float, float> second);
  /// The mouse comes over a point without a button, then a frame runs.
  void HoverMouse(float x, float y);
  /// The wheel turns by `notches` (positive away from the player), then a frame runs.
  void TurnWheel(float notches);
  void Wait(double seconds);
  /// Runs `frames` frames with no input.
  void Idle(int frames = 1);
  /// Runs frames until `done` holds for the current view; false after `maxFrames`.
  bool WaitUntil(const std::function<bool(const SceneView&)>& done, int maxFrames = 300);

  // ---- the road of a play ----
  /// Taps the title's start button and waits for the home scene.
  bool StartGame();
  /// The level buttons of the home list, in level order.
  std::vector<LevelEntry> LevelList() const;
  /// Taps the button of `level` in the home list, swiping the list to its page first when it is
  /// on another, and waits for its scene.
  bool EnterLevel(int level);
  /// Swipes the home list a page at a time until the button of `level` lies wholly in its
  /// viewport and the list rests; false when it never does.
  bool ShowLevelInList(int level);
  /// The page number the home list's indicator shows (1 for the first), 0 when none shows.
  int ShownPage() const;
  /// The number of the level on screen, or 0 outside a level.
  int CurrentLevel() const;
  /// Solves the level on screen by its rule (the level's play, bot/LevelPlay.h) and waits for the
  /// win panel, which must follow the win animation within a little over a second. False with
  /// `Trouble()` saying why.
  bool WinLevel();
  /// What went wrong in the last `WinLevel`; empty after a win.
  const std::string& Trouble() const { return _trouble; }
  /// Waits until the win animation shows; a level's play ends with it.
  bool WaitForWinAnimation(int maxFrames);
  /// Notes why the play failed, for `Trouble()` (the first reason stays); always false.
  bool Fail(const std::string& why);
  /// Win panel: next level, play again, home. Each waits for the scene it leads to.
  bool TapNext();
  bool TapReplay();
  bool TapWinPanelHome();
  /// Level UI: skip from the back panel or from the question panel (waits for the win panel),
  /// home from the back panel.
  bool SkipFromBackPanel();
  bool SkipFromQuestionPanel();
  bool HomeFromBackPanel();
  bool WinPanelShown() const { return Look().Shown("LevelUI/WinPanel"); }

  // ---- home settings ----
  bool OpenSettings();
  bool CloseSettings();
  /// Reads the open settings panel.
  SettingsView Settings() const;
  /// Taps the shown switch of the row, which flips it.
  bool ToggleSound();
  bool ToggleVibration();
  bool ToggleHoldAssist();
  /// Opens the list of languages and taps the choice of `language` (one of the ten codes) unless
  /// it is already chosen.
  bool ChooseLanguage(const std::string& language);

 private:
  /// Injects the touch or the mouse event of one pointer phase and runs a frame.
  void Send(engine::InputEvent::Type touch, engine::InputEvent::Type mouse, float x, float y);
  bool WaitForScene(const std::string& name, int maxFrames = 30);
  /// The panel comes a second after the win animation starts.
  bool WaitForWinPanel(int maxFrames = 90);
  bool ToggleRow(const std::string& row);

  test::TestApp& _app;
  Pointer _pointer;
  bool _holdAssist = false;
  Hands _hands;
  double _pressedAt = -1;
  std::string _trouble;
};

}  // namespace e2e
