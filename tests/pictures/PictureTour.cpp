/*
 * Plays the game once from screen to screen, noting the frames at which pictures are due, and
 * turns that record into JSON and into options for a replay. Play starts a game that records its
 * input, and TourPlayer walks it through the build list; each screen's step must leave the game on
 * the next screen, since the walk then waits for exactly that one. No picture is written here: a
 * shot is a screen, a moment and a frame number. Those numbers hold for a replay with the same
 * seed and frame time, which GameOptions therefore passes on.
 */
#include "pictures/PictureTour.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "bot/PlayerBot.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/AppConfig.h"
#include "support/TestApp.h"

namespace pictures {
namespace {
using e2e::PlayerBot;
using e2e::SceneView;
using e2e::SeenObject;
using engine::InputEvent;
using Json = nlohmann::json;

// A screen is pictured once its fade and the motions of its parts have settled, and a moment
// after its input, when what the input set going has shown.
constexpr double SettleSeconds = 0.8;
constexpr double AfterInputSeconds = 0.4;
constexpr double BetweenMovesSeconds = 0.15;

/// Something a player does on a level, on an object of its scene.
struct Move {
  enum class Kind { Tap, Drag, Hold, Wheel } kind = Kind::Tap;
  const char* path = "";
  float dx = 0, dy = 0;      ///< Drag: where the finger ends, from the object's centre
  const char* to = nullptr;  ///< Drag: ends on this object's centre instead
  double seconds = 0;        ///< Hold: how long the finger stays down
};

using Kind = Move::Kind;

/// The first steps of each level, enough to change its picture: a piece turned, moved, opened or
/// lit, a bar filled, a picture grown.
struct LevelMoves {
  // The number in the scene's name: 12 for Level_12.
  int level;
  std::vector<Move> moves;
};

const std::vector<LevelMoves>& Levels() {
  static const std::vector<LevelMoves> levels = {
      {1, {{Kind::Tap, "Canvas/Panel/Image1/Button"}}},
      {2, {{Kind::Drag, "Canvas/Board", 70, 40}}},
      {3, {{Kind::Drag, "Canvas/Stickers/Sticker_1", 60, -30}}},
      {4, {{Kind::Drag, "Cleaner", -120, 80}}},
      {5, {{Kind::Hold, "Board_1/lock", 0, 0, nullptr, 0.6}}},
      {6, {{Kind::Drag, "Hand", 0, 160}}},
      {7, {{Kind::Hold, "Canvas/HoldButton", 0, 0, nullptr, 1.0}}},
      {8, {{Kind::Drag, "Canvas/Items/Item_1", 0, 0, "Canvas/Places/Place_1"}}},
      {9, {{Kind::Drag, "PopCan", 0, 0, "Scope"}}},
      {10, {{Kind::Tap, "Canvas/PockerList/PockerItem_1/BG"}}},
      {11, {{Kind::Wheel, "Canvas/Photo"}}},
      {12, {{Kind::Tap, "Canvas/Lamps/Lamp_1"}}},
      // Only a piece beside the gap slides: every piece is tapped once.
      {13,
       {{Kind::Tap, "Canvas/Board/Piece_1"},
        {Kind::Tap, "Canvas/Board/Piece_2"},
        {Kind::Tap, "Canvas/Board/Piece_3"},
        {Kind::Tap, "Canvas/Board/Piece_4"},
        {Kind::Tap, "Canvas/Board/Piece_5"},
        {Kind::Tap, "Canvas/Board/Piece_6"},
        {Kind::Tap, "Canvas/Board/Piece_7"},
        {Kind::Tap, "Canvas/Board/Piece_8"}}},
      {14, {{Kind::Tap, "Canvas/Lanterns/Lantern_2_2"}}},
      {15, {{Kind::Tap, "Canvas/Pipes/Pipe_1_3"}, {Kind::Tap, "Canvas/Pipes/Pipe_2_0"}}},
      {16, {{Kind::Drag, "Canvas/Rug", -150, 0}}},
      {17, {{Kind::Drag, "Canvas/Scale/Weight_1", 0, 20, "Canvas/Scale/PanRight"}}},
      {18, {{Kind::Drag, "Block_1", 0, 120}}},
      {19, {{Kind::Tap, "Canvas/Keypad/Key_3"}, {Kind::Tap, "Canvas/Keypad/Key_1"}}},
      {20, {{Kind::Tap, "Canvas/PictureA/Spot_1"}}},
  };
  return levels;
}

// Walks the tour in a running game and appends to the tour it was given; when a step fails, the
// shots noted so far stay in it.
class TourPlayer {
 public:
  TourPlayer(test::TestApp& app, PictureTour& tour) : _app(app), _bot(app), _tour(tour) {}

  bool Run(std::string& error) {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    std::vector<std::string> screens;
    for (int i = 0; i < scenes.BuildSceneCount(); ++i)
      screens.push_back(std::filesystem::path(scenes.BuildScenePath(i)).stem().string());
    for (size_t i = 0; i < screens.size(); ++i) {
      const std::string& screen = screens[i];
      if (!Settled(screen))
        return Fail(error,
                    screen + " is not on screen where the tour expects it (the scene is " + _bot.SettledScene() + ")");
      _bot.Wait(SettleSeconds);
      Shoot(screen, "start");
      // Needed by Home alone, which picks its level from the list; the other screens lead on by
      // themselves.
      const std::string next = i + 1 < screens.size() ? screens[i + 1] : "";
      std::string trouble;
      bool ok = screen == "TitleScene"  ? Title(trouble)
                : screen == "HomeScene" ? Home(next, trouble)
                                        : Level(screen, trouble);
      if (!ok) return Fail(error, screen + ": " + trouble);
    }
    // Read after the last screen has been left, so a replay of this length runs past the frame of
    // each shot.
    _tour.frames = engine::Time::FrameCount() + 1;
    return true;
  }

 private:
  static bool Fail(std::string& error, const std::string& why) {
    error = "PictureTour: " + why;
    return false;
  }

  // The scene must also be the only one loaded, so that a time in which two scenes overlap does
  // not count as having arrived.
  bool Settled(const std::string& screen) {
    return _bot.WaitUntil([&](const SceneView& v) { return v.LoadedSceneCount() == 1 && v.CurrentScene() == screen; },
                          60);
  }

  // Notes the frame now reached; the picture itself is written when a replay gets to that number.
  void Shoot(const std::string& screen, const std::string& moment) {
    _tour.shots.push_back({screen, moment, engine::Time::FrameCount()});
  }

  // Waits for the object to be shown, then takes its centre from a fresh look. x and y change only
  // on success; an object without a rectangle fails too.
  bool Centre(const std::string& path, float& x, float& y) {
    if (!_bot.WaitUntil([&](const SceneView& v) { return v.Shown(path); }, 60)) return false;
    SceneView view = _bot.Look();
    const SeenObject* o = view.Find(path);
    if (!o || !o->hasRect) return false;
    x = o->CentreX();
    y = o->CentreY();
    return true;
  }

  // The title: the start button held down (it squashes), then let go, which leads home.
  bool Title(std::string& trouble) {
    float x = 0, y = 0;
    if (!Centre("Canvas/StartButton", x, y)) return (trouble = "no start button"), false;
    _bot.Press(x, y);
    _bot.Wait(0.15);
    // Has to stand between press and release, as letting go starts the way home.
    Shoot("TitleScene", "pressed");
    _bot.Release(x, y);
    return true;
  }

  // Home: the settings opened, then closed; then into the first level through the list.
  bool Home(const std::string& next, std::string& trouble) {
    if (!_bot.OpenSettings()) return (trouble = "the settings did not open"), false;
    _bot.Wait(AfterInputSeconds);
    Shoot("HomeScene", "settings");
    if (!_bot.CloseSettings()) return (trouble = "the settings did not close"), false;
    // 0 for a scene that is not a level, and also for the empty `next` when home is last in the
    // build list.
    const int level = LevelOf(next);
    if (!level) return (trouble = "the tour leads from home only into a level, not to " + next), false;
    if (!_bot.EnterLevel(level)) return (trouble = "level " + std::to_string(level) + " did not open"), false;
    return true;
  }

  // A level: its scripted input, then skipped from the back panel to the next (home after the last).
  bool Level(const std::string& screen, std::string& trouble) {
    const int level = LevelOf(screen);
    const LevelMoves* entry = nullptr;
    for (const LevelMoves& l : Levels())
      if (l.level == level) entry = &l;
    // A level without an entry ends the tour, so one added to the build list needs its moves in
    // Levels() as well.
    if (!entry) return (trouble = "no scripted input for it: give it one in tests/pictures/PictureTour.cpp"), false;
    for (const Move& m : entry->moves) {
      if (!Do(m)) return (trouble = std::string("cannot act on ") + m.path), false;
      _bot.Wait(BetweenMovesSeconds);
    }
    // Comes on top of the pause after the last move: 0.15 + 0.4 = 0.55 seconds pass before the
    // picture.
    _bot.Wait(AfterInputSeconds);
    Shoot(screen, "moved");
    // The moves need not solve the level; skipping leads on whatever state they left it in.
    if (!_bot.SkipFromBackPanel()) return (trouble = "the back panel did not skip to the win panel"), false;
    if (!_bot.TapNext()) return (trouble = "the next button did not lead on"), false;
    return true;
  }

  bool Do(const Move& m) {
    float x = 0, y = 0;
    if (!Centre(m.path, x, y)) return false;
    switch (m.kind) {
      case Kind::Tap:
        _bot.Tap(x, y);
        return true;
      case Kind::Drag: {
        float tx = x + m.dx, ty = y + m.dy;
        // Centre overwrites tx and ty with the target's centre, so the offset is added anew: level
        // 17 ends 20 in y from the centre of PanRight. Without `to`, level 2 ends at (x + 70, y +
        // 40).
        if (m.to) {
          if (!Centre(m.to, tx, ty)) return false;
          tx += m.dx;
          ty += m.dy;
        }
        _bot.Stroke({{x, y}, {tx, ty}}, 20);
        return true;
      }
      case Kind::Hold:
        _bot.Hold(x, y, m.seconds);
        return true;
      case Kind::Wheel:
        // The pointer goes over the object first and gets a frame of its own; then three wheel
        // steps of 1 follow, one a frame.
        _app.Mouse(InputEvent::Type::MouseMove, x, y);
        _app.Frame();
        for (int k = 0; k < 3; ++k) {
          _app.Wheel(1);
          _app.Frame();
        }
        return true;
    }
    return false;
  }

  static int LevelOf(const std::string& screen) {
    // 6 is the length of "Level_": Level_12 gives 12. TitleScene gives 0, which callers take as
    // not a level, and so does a name with no number after the prefix.
    return screen.rfind("Level_", 0) == 0 ? std::atoi(screen.c_str() + 6) : 0;
  }

  test::TestApp& _app;
  PlayerBot _bot;
  PictureTour& _tour;
};

}  // namespace

bool PictureTour::Play(uint64_t seed, const std::string& replayFile, PictureTour& tour, std::string& error) {
  tour = {};
  // The seed goes to the tour, for later replays, and to the game played now; the two must agree.
  tour.seed = seed;
  engine::AppConfig config;
  config.seed = seed;
  config.recordFile = replayFile;
  bool ok = false;
  try {
    test::TestApp app(true, config);
    ok = TourPlayer(app, tour).Run(error);
  } catch (const std::exception& e) {
    // `ok` is still false here, so an exception ends as an ordinary failure with its text in
    // `error`.
    error = std::string("PictureTour: ") + e.what();
  }
  return ok;
}

std::string PictureTour::ToJson() const {
  Json shotList = Json::array();
  for (const Shot& s : shots) shotList.push_back({{"screen", s.screen}, {"moment", s.moment}, {"frame", s.frame}});
  // frameTime is written as the same text that --fixed-dt gets, so no digits are lost. FromJson
  // does not read it back, since it is a constant of the type.
  return Json{{"seed", seed}, {"frames", frames}, {"frameTime", FrameTime}, {"shots", shotList}}.dump(1) + "\n";
}

bool PictureTour::FromJson(const std::string& text, PictureTour& tour, std::string& error) {
  tour = {};
  // With exceptions off, a syntax error gives a discarded value, which the next check turns into
  // an error. The tour is already emptied by then.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("shots") || !j["shots"].is_array()) {
    error = "PictureTour: not a tour description";
    return false;
  }
  // A missing key takes the default given here, 0 or an empty text.
  tour.seed = j.value("seed", uint64_t{0});
  tour.frames = j.value("frames", int64_t{0});
  for (const Json& s : j["shots"])
    tour.shots.push_back({s.value("screen", ""), s.value("moment", ""), s.value("frame", int64_t{0})});
  return true;
}

std::vector<std::string> PictureTour::GameOptions(const std::string& replayFile, const std::string& prefsFile,
                                                  const std::string& folder) const {
  // Seed and time step must equal those of the recorded run, or the frame numbers would point at
  // other pictures.
  std::vector<std::string> options = {"--seed",     std::to_string(seed),
                                      "--frames",   std::to_string(frames),
                                      "--fixed-dt", FrameTime,
                                      "--replay",   replayFile,
                                      "--prefs",    prefsFile};
  for (const Shot& s : shots) {
    // For example 120:out/Level_1-start, to which .png and .json are added, so that picture and
    // tree dump share their frame and name.
    const std::string at = std::to_string(s.frame) + ":" + folder + "/" + s.Name();
    options.insert(options.end(), {"--screenshot", at + ".png", "--dump-tree", at + ".json"});
  }
  return options;
}

}  // namespace pictures
