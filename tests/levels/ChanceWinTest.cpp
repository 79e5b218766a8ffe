// Random play: taps and drags at random points of the playfield for 30 s of game time, on every
// level of the build, twelve times each with its own seed. It knows no level's rule, only the
// playfield and whether the level was won. A level that asks for an action of its own must never
// be won this way; the few that one tap or a swipe anywhere can win are listed and only measured.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RandomStream.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/AppConfig.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"
#include "game/share/screens/Playfield.h"
#include "support/BuildLevels.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;

constexpr int Seeds = 12;
constexpr double PlaySeconds = 30;
constexpr int FramesPerAction = 30;  // an action each half second at 60 frames a second
constexpr int DragFrames = 15;

/// Levels whose win random play may well find, and why (the rest must never be won by it).
const std::set<int> MayBeWonByChance = {
    1,  // a tap on the big button
    2,  // a drag turns the picture, and thirty seconds of them may leave it straight
    3,  // taps take the stickers off
};

/// Plays `level` at random with `seed`; true when it was won.
bool PlayAtRandom(int level, uint64_t seed) {
  engine::AppConfig config;
  config.fixedDt = 1.0 / 60;
  config.seed = seed;
  test::TestApp app(true, config);
  app.Frame(2);
  if (!app.GoTo(game::SceneLoader::GetLevelScenePath(level))) {
    ADD_FAILURE() << "level " << level << " did not load";
    return false;
  }
  app.Frame();
  engine::RandomStream rng(seed);
  const engine::Rect area = game::Playfield::Reachable();
  auto x = [&] { return rng.Float(area.x, area.XMax()); };
  auto y = [&] { return rng.Float(area.y, area.YMax()); };
  const int actions = static_cast<int>(PlaySeconds * 60 / FramesPerAction);
  for (int a = 0; a < actions; ++a) {
    if (game::SaveManager::GetPassedLevelList().count(level)) return true;
    const bool mouse = rng.Int(0, 2) == 1, drag = rng.Int(0, 2) == 1;
    const float x0 = x(), y0 = y(), x1 = x(), y1 = y();
    auto send = [&](InputEvent::Type touch, InputEvent::Type mouseType, float px, float py) {
      if (mouse)
        app.Mouse(mouseType, px, py);
      else
        app.Touch(touch, px, py);
      app.Frame();
    };
    if (mouse) app.Mouse(InputEvent::Type::MouseMove, x0, y0);
    send(InputEvent::Type::TouchDown, InputEvent::Type::MouseDown, x0, y0);
    int used = 1;
    if (drag) {
      for (int f = 1; f <= DragFrames; ++f, ++used)
        send(InputEvent::Type::TouchMove, InputEvent::Type::MouseMove, x0 + (x1 - x0) * f / DragFrames,
             y0 + (y1 - y0) * f / DragFrames);
      send(InputEvent::Type::TouchUp, InputEvent::Type::MouseUp, x1, y1);
    } else {
      send(InputEvent::Type::TouchUp, InputEvent::Type::MouseUp, x0, y0);
    }
    ++used;
    app.Frame(FramesPerAction - used);
  }
  // A win set off by the last action shows within its second.
  app.Seconds(1.5);
  return game::SaveManager::GetPassedLevelList().count(level) > 0;
}

class ChanceWin : public ::testing::TestWithParam<int> {};

TEST_P(ChanceWin, RandomTapsAndDragsForThirtySecondsWinNoLevelThatAsksForItsOwnAction) {
  const int level = GetParam();
  int wins = 0;
  for (uint64_t seed = 1; seed <= Seeds; ++seed) wins += PlayAtRandom(level, seed);
  std::printf("chance wins: level %d: %d of %d\n", level, wins, Seeds);
  RecordProperty("wins", wins);
  if (!MayBeWonByChance.count(level)) {
    EXPECT_EQ(wins, 0) << "random play won level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(, ChanceWin, ::testing::ValuesIn(test::BuildLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level_" + std::to_string(info.param);
                         });

}  // namespace
