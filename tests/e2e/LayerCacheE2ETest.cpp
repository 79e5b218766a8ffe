// Every screen of the game and each level's panels, drawn by three games at once, each in a
// child process of its own (one test per screen, so that they run side by side): one draws every frame whole, one keeps
// its still layers in a texture, one draws only the changed rectangles over the picture it kept. The three play alike
// (one seed, one bot, a fixed frame time), and in every frame their pictures must be the same to
// a level of rounding.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "bot/PlayerBot.h"
#include "engine/core/Time.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "support/BuildLevels.h"
#include "support/TestApp.h"

namespace {
using e2e::PlayerBot;
using engine::LayerCache;

/// What a game sends for each frame it draws: the frame, where the play is, then the pixels.
/// A frame of -1 ends the play; `bytes` of its outcome follow (empty when all went well).
struct FrameNote {
  int64_t frame = 0;
  uint32_t whereBytes = 0;
  uint32_t bytes = 0;
};

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

const char* NameOf(LayerCache mode) {
  switch (mode) {
    case LayerCache::Off:
      return "drawn whole";
    case LayerCache::Layers:
      return "with cached layers";
    case LayerCache::Kept:
      return "over the kept back buffer";
    case LayerCache::Auto:
      break;
  }
  return "auto";
}

// The plays, the same in each of the three games. `where` names the part of the play for the
// messages; each returns what went wrong, or nothing.

// The title's pulse, the way home, the settings and a turn of the list's page, and level 1.
std::string PlayTitleAndHome(test::TestApp& app, PlayerBot& bot, std::string& where) {
  where = "title";
  app.Seconds(1.0);
  if (!bot.StartGame()) return "the start button did not lead home";
  where = "home";
  app.Seconds(0.5);
  where = "home: settings";
  if (!bot.OpenSettings()) return "the settings did not open";
  app.Seconds(0.2);
  if (!bot.ToggleSound() || !bot.ToggleVibration() || !bot.ChooseLanguage("en")) return "the settings did not change";
  app.Seconds(0.2);
  if (!bot.ChooseLanguage("zh") || !bot.CloseSettings()) return "the settings did not close";
  app.Seconds(0.2);
  where = "home: the list turned a page and back";
  std::vector<e2e::LevelEntry> list = bot.LevelList();
  if (list.empty()) return "no level list";
  const float x = list[0].x, y = list[0].y;
  bot.Stroke({{x + 200, y}, {x - 100, y}}, 30);
  app.Seconds(0.6);
  bot.Stroke({{x - 100, y}, {x + 200, y}}, 30);
  app.Seconds(0.6);
  where = "home: into level 1";
  if (!bot.EnterLevel(1)) return "level 1 did not open";
  app.Seconds(0.3);
  return "";
}

// One level: its back panel, its question panel and hint, the play to the win, the win
// animation and panel, and the way to the next level (home after the last).
std::string PlayLevel(int level, test::TestApp& app, PlayerBot& bot, std::string& where) {
  const std::string name = "level " + std::to_string(level);
  where = name;
  if (!app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(level) + ".scene")) return name + " did not load";
  app.Seconds(0.5);
  const std::vector<const char*> panels[] = {
      {"LevelUI/ButtonPanel/BackButton", "LevelUI/BackPanel/CloseButton"},
      {"LevelUI/ButtonPanel/QusButton", "LevelUI/QusPanel/HintButton", "LevelUI/HintTextPanel/BgImage/CloseButton"},
  };
  for (const auto& taps : panels)
    for (const char* button : taps) {
      where = name + ": " + button;
      if (!bot.TapOn(button)) return where + " is not on screen";
      app.Seconds(0.15);
    }
  where = name + ": play";
  if (!bot.WinLevel()) return name + ": " + bot.Trouble();
  where = name + ": win panel";
  app.Seconds(0.3);
  if (!bot.TapNext()) return name + ": the next button did not lead on";
  where = name + ": after the next button";
  app.Seconds(0.3);
  return "";
}

/// A child's whole life: plays with `mode`, sends each frame's picture to `fd`, then the outcome.
/// A screen the test draws both ways: the title and home (level 0), or one level.
struct Screen {
  std::string name;
  int level;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

[[noreturn]] void RunGame(LayerCache mode, const Screen& screen, int fd) {
  std::string where = "start", outcome;
  {
    engine::AppConfig config;
    config.headlessDraw = true;
    config.seed = 11;
    test::TestApp app(true, config);
    engine::Renderer* renderer = app.App().GetBackend().GetRenderer();
    if (!renderer) {
      outcome = "no renderer";
    } else {
      renderer->SetLayerCache(mode);
      if (renderer->ActiveLayerCache() != mode) outcome = std::string("the renderer did not draw ") + NameOf(mode);
    }
    std::vector<unsigned char> pixels;
    bool open = true;
    // After every drawing step, before the frame is shown: as a screenshot reads it.
    app.App().AddStep(engine::FrameStep::Draw, [&] {
      std::string error;
      if (!open || !renderer || !renderer->ReadPixels(pixels, error)) return;
      FrameNote note{engine::Time::FrameCount(), static_cast<uint32_t>(where.size()),
                     static_cast<uint32_t>(pixels.size())};
      open = WriteAll(fd, &note, sizeof note) && WriteAll(fd, where.data(), where.size()) &&
             WriteAll(fd, pixels.data(), pixels.size());
    });
    PlayerBot bot(app);
    if (outcome.empty())
      outcome = screen.level ? PlayLevel(screen.level, app, bot, where) : PlayTitleAndHome(app, bot, where);
  }
  FrameNote end{-1, 0, static_cast<uint32_t>(outcome.size())};
  WriteAll(fd, &end, sizeof end);
  WriteAll(fd, outcome.data(), outcome.size());
  close(fd);
  _exit(0);
}

struct Game {
  LayerCache mode = LayerCache::Off;
  pid_t pid = -1;
  int fd = -1;
  FrameNote note;
  std::string where, outcome;
  std::vector<unsigned char> pixels;
  bool over = false;

  /// Reads the game's next frame or its outcome; false when it went silent.
  bool Next() {
    if (!ReadAll(fd, &note, sizeof note)) return false;
    if (note.frame < 0) {
      over = true;
      outcome.resize(note.bytes);
      return ReadAll(fd, outcome.data(), outcome.size());
    }
    where.resize(note.whereBytes);
    pixels.resize(note.bytes);
    return ReadAll(fd, where.data(), where.size()) && ReadAll(fd, pixels.data(), pixels.size());
  }
};

/// Empty when the two pictures differ by at most one level per channel; else where and how.
std::string Difference(const Game& whole, const Game& cached) {
  if (whole.pixels.size() != cached.pixels.size()) return "the pictures have different sizes";
  if (std::memcmp(whole.pixels.data(), cached.pixels.data(), whole.pixels.size()) == 0) return "";
  const int width = 540;  // the test app's view
  for (size_t i = 0; i < whole.pixels.size(); ++i) {
    int d = std::abs(whole.pixels[i] - cached.pixels[i]);
    if (d <= 1) continue;
    size_t pixel = i / 4;
    return "frame " + std::to_string(whole.note.frame) + " (" + whole.where + "): " + NameOf(cached.mode) + ", pixel " +
           std::to_string(pixel % width) + "," + std::to_string(pixel / width) + " from the top left, channel " +
           std::to_string(i % 4) + " is " + std::to_string(cached.pixels[i]) + " where whole it is " +
           std::to_string(whole.pixels[i]);
  }
  return "";
}

class LayerCacheE2E : public ::testing::TestWithParam<Screen> {};

TEST_P(LayerCacheE2E, LooksAsDrawnWholeInEveryFrame) {
  std::vector<Game> games(3);
  games[0].mode = LayerCache::Off;
  games[1].mode = LayerCache::Layers;
  games[2].mode = LayerCache::Kept;
  for (Game& g : games) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    g.pid = fork();
    ASSERT_GE(g.pid, 0);
    if (g.pid == 0) {
      close(pipeFds[0]);
      for (Game& other : games)
        if (other.fd >= 0) close(other.fd);
      RunGame(g.mode, GetParam(), pipeFds[1]);
    }
    close(pipeFds[1]);
    g.fd = pipeFds[0];
  }

  std::string apart;
  std::vector<std::string> differences(games.size());
  int64_t frames = 0;
  while (apart.empty()) {
    for (Game& g : games)
      if (!g.Next()) apart = std::string("the game ") + NameOf(g.mode) + " stopped without its outcome";
    if (!apart.empty()) break;
    if (games[0].over && games[1].over && games[2].over) break;
    for (const Game& g : games)
      if (g.over || g.note.frame != games[0].note.frame)
        apart = std::string("the games went apart: ") + NameOf(g.mode) + " is at " +
                (g.over ? std::string("its end") : "frame " + std::to_string(g.note.frame)) + ", drawn whole at " +
                (games[0].over ? std::string("its end") : "frame " + std::to_string(games[0].note.frame));
    if (!apart.empty()) break;
    ++frames;
    for (size_t i = 1; i < games.size(); ++i)
      if (differences[i].empty()) differences[i] = Difference(games[0], games[i]);
  }
  for (Game& g : games) {
    close(g.fd);
    if (!apart.empty()) kill(g.pid, SIGKILL);
    int status = 0;
    waitpid(g.pid, &status, 0);
  }
  ASSERT_TRUE(apart.empty()) << apart;
  for (const Game& g : games) EXPECT_EQ(g.outcome, "") << NameOf(g.mode);
  for (const std::string& d : differences) EXPECT_EQ(d, "");
  EXPECT_GT(frames, 100) << "every play takes more frames than that";
  RecordProperty("frames", static_cast<int>(frames));
}

/// The title and home, then every level of the build list.
std::vector<Screen> Screens() {
  std::vector<Screen> screens{{"TitleAndHome", 0}};
  for (int level : test::BuildLevels()) screens.push_back({"Level_" + std::to_string(level), level});
  return screens;
}

INSTANTIATE_TEST_SUITE_P(, LayerCacheE2E, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
