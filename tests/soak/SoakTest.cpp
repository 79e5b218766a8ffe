// Random play across every screen: taps, drags, holds, two fingers, the back key and trips to
// the background, with the switches a player makes (home list, back -> home, skip -> next).
// CI runs a short soak; scripts/soak runs a long one under the sanitizers, where resident memory
// must stay flat once every scene has been seen.
//   RIDDLEBOX_SOAK_FRAMES=N  frames to play (default 3000)
//   RIDDLEBOX_SOAK_SEED=N    repeat a run (the seed is printed at the start); in CI a fixed one
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ObjectReport.h"
#include "engine/core/RandomStream.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/TreeDump.h"
#include "engine/ui/UIEventDispatcher.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/SceneLoader.h"
#include "game/share/ui/LevelButton.h"
#include "support/RandomGestures.h"
#include "support/TestApp.h"
#include "support/TestSeed.h"

namespace {
using engine::InputEvent;
using engine::LogLevel;

constexpr int64_t DefaultFrames = 3000;
// Shorter runs are dominated by caches filling up (textures, glyphs, the allocator's own pools),
// so they only print the memory figures.
constexpr int64_t MemoryCheckFrames = 20000;
constexpr double MaxMemoryGrowth = 0.05;
// Rounds at each end whose median memory is compared (fewer in a short run: a quarter of them).
constexpr size_t MemoryRounds = 5;
constexpr float Width = 540, Height = 960;
// A switch that has not settled after this many frames is stuck.
constexpr int StuckFrames = 300;
// Planned steps of one intent (enter a level, leave one) before the soak calls it stuck.
constexpr int MaxIntentSteps = 80;

int64_t EnvNumber(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  return (*end || v < 0) ? fallback : v;
}

// CI (CI set in the environment) always uses this seed, so that CI cannot fail on one nobody
// chose; elsewhere every run draws its own.
constexpr uint32_t CiSeed = 1;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// The median of a range of samples (the lower middle one of an even count).
template <class It>
long Median(It first, It last) {
  std::vector<long> v(first, last);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>((v.size() - 1) / 2), v.end());
  return v[(v.size() - 1) / 2];
}

class RandomPlayer {
 public:
  RandomPlayer(test::TestApp& app, uint32_t seed) : _app(app), _rng(seed) {
    _subscription =
        engine::SceneManager::Get().SubscribeSceneLoaded([this](engine::Scene*, engine::LoadPlacement) { ++_loads; });
  }
  ~RandomPlayer() { engine::SceneManager::Get().UnsubscribeSceneLoaded(_subscription); }
  RandomPlayer(const RandomPlayer&) = delete;
  RandomPlayer& operator=(const RandomPlayer&) = delete;

  void Run(int64_t frames) {
    for (int64_t frame = 0; frame < frames && !_failed; ++frame) {
      if (_script.empty()) Plan();
      test::InputStep step = std::move(_script.front());
      _script.pop_front();
      for (const InputEvent& e : step) _app.App().InjectEvent(e);
      _app.Frame();
      Observe(frame);
    }
    if (!_failed && !_log.Lines().empty()) CheckLog("the end");
  }

  int Switches() const { return _switches; }
  int Rounds() const { return _rounds; }
  const std::vector<long>& RoundMemory() const { return _roundMemory; }
  long FirstSwitchMemory() const { return _firstSwitchMemory; }
  std::string Where() const { return _scene + " (after " + std::to_string(_switches) + " switches)"; }

 private:
  enum class Exit { Home, Next };

  // ---- random numbers: the engine's mapping, not std::'s distributions, so that a seed plays
  // the same on every library ----
  int Int(int lo, int hi) { return _gestures.Int(lo, hi); }
  bool Chance(float p) { return _gestures.Chance(p); }

  // ---- events ----
  static InputEvent Key(InputEvent::Type type, const char* key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }
  static InputEvent Plain(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
  }
  void Wait(int frames) { test::RandomGestures::Wait(_script, frames); }
  void Stroke(bool mouse, const std::vector<engine::Vec2>& path, int holdFrames) {
    test::RandomGestures::Stroke(_script, mouse, 0, path, holdFrames);
  }
  void TapAt(float x, float y) {
    const bool mouse = Chance(0.3f);
    Stroke(mouse, {{x, y}}, Int(0, 2));
    Wait(Int(2, 6));
  }
  /// Taps the centre of a shown object; false when it is not on screen.
  bool TapOn(const std::string& path) { return TapOn(_app.Find(path)); }
  /// By the object itself: the buttons of the home list all have the same path.
  bool TapOn(engine::SceneObject* o) {
    if (!o || !o->IsShownInTree()) return false;
    engine::ObjectReport report = engine::TreeDump::ReportOf(*o);
    if (!report.rect) return false;
    TapAt(report.rect->x + report.rect->width / 2, report.rect->y + report.rect->height / 2);
    return true;
  }
  /// When `button` lies on another page of the home list, swipes the list a page towards it
  /// and waits for it to settle; false when the button is on the page shown.
  bool SwipeListToward(engine::SceneObject* button) {
    engine::SceneObject* viewport = _app.Find("HomeCanvas/Panel/Scroll View/Viewport");
    if (!viewport || !button) return false;
    engine::ObjectReport list = engine::TreeDump::ReportOf(*viewport), tile = engine::TreeDump::ReportOf(*button);
    if (!list.rect || !tile.rect) return false;
    const float x = tile.rect->x + tile.rect->width / 2, y = list.rect->y + list.rect->height / 2;
    const float left = list.rect->x + list.rect->width * 0.2f, right = list.rect->x + list.rect->width * 0.8f;
    if (x > list.rect->x && x < list.rect->x + list.rect->width) return false;
    const bool towardsEarlier = x < list.rect->x;
    const bool mouse = Chance(0.3f);
    Stroke(mouse, _gestures.Line({towardsEarlier ? left : right, y}, {towardsEarlier ? right : left, y}, 20, 0), 0);
    Wait(60);  // the glide to the page
    return true;
  }
  bool Shown(const std::string& path) {
    engine::SceneObject* o = _app.Find(path);
    return o && o->IsShownInTree();
  }

  /// One random gesture anywhere on screen. The back key only in levels: on the title and the
  /// home screen it quits the game.
  void RandomGesture(bool inLevel) {
    using T = InputEvent::Type;
    const int kind = Int(0, 99);
    if (kind < 40) {
      _gestures.Tap(_script);
    } else if (kind < 65) {  // fast or slow
      _gestures.Drag(_script);
    } else if (kind < 80) {  // with a trembling finger now and then
      _gestures.Hold(_script);
    } else if (kind < 87) {
      _gestures.TwoFingers(_script);
    } else if (kind < 94) {  // nothing for a while
      Wait(Int(1, 40));
    } else if (kind < 97 && inLevel) {
      _script.push_back({Key(T::KeyDown, "back")});
      _script.push_back({Key(T::KeyUp, "back")});
    } else if (kind < 99) {
      _gestures.CancelledTouch(_script);
    } else {  // to the background and back
      _script.push_back({Plain(T::Background)});
      Wait(Int(1, 20));
      _script.push_back({Plain(T::Foreground)});
    }
    Wait(Int(0, 3));
  }

  // ---- what to do next ----
  void Plan() {
    auto& sm = engine::SceneManager::Get();
    if (!Settled()) return Wait(1);
    const int level = game::SceneLoader::GetLevelNumber(sm.CurrentScene());
    if (_scene == "TitleScene") {
      if (_budget > 0) return RandomGesture(false);
      if (!TapOn("Canvas/StartButton")) Wait(5);
      return Intent("start the game");
    }
    if (_scene == "HomeScene") {
      if (_budget > 0) return RandomGesture(false);
      return EnterTarget();
    }
    if (level > 0) {
      if (_budget > 0) return RandomGesture(true);
      return LeaveLevel();
    }
    ADD_FAILURE() << "soak: unexpected scene " << _scene;
    _failed = true;
    Wait(1);
  }

  /// Counts steps towards one goal; a goal that takes too long means the game is stuck.
  void Intent(const char* what) {
    if (++_intentSteps > MaxIntentSteps) {
      ADD_FAILURE() << "soak: could not " << what << " in " << MaxIntentSteps << " tries, at " << Where();
      _failed = true;
    }
  }

  void EnterTarget() {
    if (Shown("HomeCanvas/SettingPanel")) {
      if (!TapOn("HomeCanvas/SettingPanel/BgImage/CloseButton")) Wait(5);
      return Intent("close the settings");
    }
    std::vector<game::LevelButton*> buttons = engine::SceneManager::Get().FindAll<game::LevelButton>(false);
    if (_target == 0) {
      std::vector<int> open, unlocked;
      for (game::LevelButton* b : buttons) {
        if (!b->IsUnlocked()) continue;
        unlocked.push_back(b->LevelIndex());
        if (!_visited.count(b->LevelIndex())) open.push_back(b->LevelIndex());
      }
      if (!open.empty()) {
        _target = open[Int(0, static_cast<int>(open.size()) - 1)];
      } else if (!unlocked.empty()) {
        // Everything open was seen this round: skip forward from the furthest level to open the next.
        _target = *std::max_element(unlocked.begin(), unlocked.end());
        _forceSkip = true;
      }
    }
    for (game::LevelButton* b : buttons) {
      if (b->LevelIndex() != _target) continue;
      if (SwipeListToward(b->Owner())) return Intent("page the home list to the level");
      if (TapOn(b->Owner())) return Intent("enter a level from the home list");
    }
    Wait(5);
    Intent("find the level button");
  }

  void LeaveLevel() {
    const bool next = _exit == Exit::Next;
    if (Shown("LevelUI/WinPanel")) {
      if (!TapOn(next ? "LevelUI/WinPanel/NextButton" : "LevelUI/WinPanel/HomeButton")) Wait(5);
    } else if (Shown("LevelUI/UI_FrameAni")) {
      Wait(10);  // the win animation; the panel follows
    } else if (Shown("LevelUI/QusPanel")) {
      TapOn("LevelUI/QusPanel/CloseButton");
    } else if (Shown("LevelUI/HintTextPanel")) {
      TapOn("LevelUI/HintTextPanel/BgImage/CloseButton");
    } else if (Shown("LevelUI/BackPanel")) {
      TapOn(next ? "LevelUI/BackPanel/SkipButton" : "LevelUI/BackPanel/HomeButton");
    } else if (!TapOn("LevelUI/ButtonPanel/BackButton")) {
      Wait(5);
    }
    Intent(next ? "skip to the next level" : "go home from a level");
  }

  // ---- what happened ----
  bool Settled() const {
    auto& sm = engine::SceneManager::Get();
    return sm.CurrentScene() && sm.LoadedSceneCount() == 1 && _loadsSeen == _loads;
  }

  void Observe(int64_t frame) {
    auto& sm = engine::SceneManager::Get();
    if (_app.App().QuitRequested()) {
      ADD_FAILURE() << "soak: the game asked to quit at " << Where();
      _failed = true;
      return;
    }
    if (!(sm.CurrentScene() && sm.LoadedSceneCount() == 1)) {
      if (++_unsettled > StuckFrames) {
        ADD_FAILURE() << "soak: a scene switch did not settle in " << StuckFrames << " frames, at " << Where();
        _failed = true;
      }
      return;
    }
    _unsettled = 0;
    if (_loadsSeen != _loads) {
      _loadsSeen = _loads;
      OnSwitch(frame);
    }
    if (_budget > 0) --_budget;
  }

  void OnSwitch(int64_t frame) {
    auto& sm = engine::SceneManager::Get();
    engine::Scene* scene = sm.CurrentScene();
    _scene = scene->Name();
    ++_switches;
    _intentSteps = 0;
    // The persistent services come once with the title; no later scene may add another.
    const size_t dispatchers = sm.FindAll<engine::UIEventDispatcher>(true).size();
    const size_t audio = sm.FindAll<game::AudioManager>(true).size();
    const size_t language = sm.FindAll<game::LanguageManager>(true).size();
    if (dispatchers != 1 || audio != 1 || language != 1) {
      ADD_FAILURE() << "soak: after switch " << _switches << " to " << _scene << " at frame " << frame << ": "
                    << dispatchers << " UIEventDispatcher, " << audio << " AudioManager, " << language
                    << " LanguageManager (one of each expected)";
      _failed = true;
    }
    CheckLog(_scene);
    if (_switches == 1) _firstSwitchMemory = ResidentKiB();
    // Input that was on its way belongs to the old scene's plan.
    _script.clear();

    const int level = game::SceneLoader::GetLevelNumber(scene);
    if (_scene == "TitleScene") {
      _budget = Int(20, 120);
    } else if (_scene == "HomeScene") {
      if (_visited.size() >= static_cast<size_t>(game::SceneLoader::GetMaxLevelInBuildSettings())) FinishRound();
      _budget = Int(10, 150);
      _target = 0;
      _forceSkip = false;
    } else if (level > 0) {
      _visited.insert(level);
      _budget = Int(40, 240);
      _exit = _forceSkip || Chance(0.5) ? Exit::Next : Exit::Home;
      _forceSkip = false;
    }
  }

  void FinishRound() {
    ++_rounds;
    _visited.clear();
    _roundMemory.push_back(ResidentKiB());
    std::printf("soak: round %d done at switch %d, resident %ld KiB\n", _rounds, _switches, _roundMemory.back());
    std::fflush(stdout);
  }

  void CheckLog(const std::string& where) {
    for (const engine::Log::Line& line : _log.Lines())
      if (line.level == LogLevel::Error) {
        ADD_FAILURE() << "soak: error logged before " << where << ": " << line.text;
        _failed = true;
      }
    // Kept short, or the capture itself would be the growth the long run looks for.
    _log.Clear();
  }

  test::TestApp& _app;
  engine::RandomStream _rng;
  test::RandomGestures _gestures{_rng, {0, 0, Width, Height}};
  engine::Log::Capture _log;
  test::InputScript _script;
  int _subscription = 0;
  int _loads = 0, _loadsSeen = 0;
  int _unsettled = 0;
  int _switches = 0;
  int _rounds = 0;
  int _budget = 0;
  int _intentSteps = 0;
  int _target = 0;
  bool _forceSkip = false;
  Exit _exit = Exit::Home;
  std::string _scene;
  std::set<int> _visited;
  std::vector<long> _roundMemory;
  long _firstSwitchMemory = 0;
  bool _failed = false;
};

TEST(Soak, RandomPlayAcrossEveryScreenKeepsOneOfEachServiceAndFlatMemory) {
  const int64_t frames = EnvNumber("RIDDLEBOX_SOAK_FRAMES", DefaultFrames);
  const std::optional<uint32_t> chosen =
      test::SeedFromEnvironment("RIDDLEBOX_SOAK_SEED", test::InCi() ? CiSeed : std::random_device{}());
  ASSERT_TRUE(chosen) << "RIDDLEBOX_SOAK_SEED must be a whole number from 0 to 4294967295";
  const uint32_t seed = *chosen;
  std::printf("soak: %lld frames, seed %u (repeat with RIDDLEBOX_SOAK_SEED=%u)\n", static_cast<long long>(frames), seed,
              seed);
  std::fflush(stdout);
  RecordProperty("seed", static_cast<int>(seed & 0x7fffffff));

  engine::AppConfig config;
  config.seed = seed;
  config.headlessDraw = true;  // textures, glyphs and the frame comparison are part of what must stay flat
  test::TestApp app(true, config);
  RandomPlayer player(app, seed);
  player.Run(frames);

  const std::vector<long>& memory = player.RoundMemory();
  std::printf("soak: %d switches, %d rounds of every level; resident %ld KiB after the first switch, %ld KiB now\n",
              player.Switches(), player.Rounds(), player.FirstSwitchMemory(), ResidentKiB());
  EXPECT_GE(player.Switches(), 3) << "the soak never got past the first screens";
  if (memory.size() >= 2) {
    // Resident memory swings from round to round with what the allocator keeps free for the
    // next scene (one round stood 65 % above its neighbours): a leak raises every later
    // round, so the middle of the last rounds is held to the middle of the first.
    const size_t k = std::clamp<size_t>(memory.size() / 4, 1, MemoryRounds);
    const long baseline = Median(memory.begin(), memory.begin() + static_cast<std::ptrdiff_t>(k));
    const long settled = Median(memory.end() - static_cast<std::ptrdiff_t>(k), memory.end());
    const long peak = *std::max_element(memory.begin(), memory.end());
    const double growth = static_cast<double>(settled - baseline) / static_cast<double>(baseline);
    std::printf(
        "soak: resident, median of the first %zu rounds %ld KiB; of the last %zu %ld KiB (%+.1f %%); highest %ld KiB\n",
        k, baseline, k, settled, growth * 100.0, peak);
    if (frames >= MemoryCheckFrames) {
      EXPECT_LT(growth, MaxMemoryGrowth) << "resident memory grew from a median of " << baseline
                                         << " KiB over the first rounds to " << settled << " KiB over the last (seed "
                                         << seed << ")";
    }
  } else if (frames >= MemoryCheckFrames) {
    ADD_FAILURE() << "a long soak must finish at least two rounds of every level; it finished " << memory.size();
  }
}

}  // namespace
