// The browser's entry point. It boots the game as the desktop does, then gives the page one frame
// function to call for each animation frame (no blocking loop, no threads). The page's script
// (app/web/pre.js) calls the functions below for what only the page sees: a hidden page, the
// browser's back button, the first touch, and the test and measurement hooks.
#include <emscripten.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Backend.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/EdgeInsets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/TreeDump.h"
#include "game/share/manager/LanguageManager.h"

namespace app {
namespace {

// Where --preload-file puts Assets/ in the page's file system.
constexpr const char* WebAssetRoot = "/riddlebox";
// Frame times kept for the page's measurements until it takes them.
constexpr size_t MaxFrameTimes = 20000;
// After half a second of frames that showed nothing new the game rests, as on the desktop: the
// animation frames stop and the page runs a frame every little while from a timer (pre.js), until
// input reaches the page or a frame shows something.
constexpr int RestAfterFrames = 30;

struct WebGame {
  std::unique_ptr<engine::Application> app;
  int64_t flushesStored = 0;
  bool backPending = false;
  bool quitReported = false;
  bool firstFrameMarked = false;
  int stillFrames = 0;  // frames in a row that presented nothing
  bool resting = false;
  uintptr_t heapPeak = 0;  // the highest break of the heap seen after a frame
  std::vector<float> frameMs;
  std::string text;      // the last string handed to the page
  std::string language;  // the language the page was last told of
};

WebGame& Game() {
  static WebGame game;
  return game;
}

void InjectKey(engine::InputEvent::Type type) {
  engine::InputEvent e;
  e.type = type;
  e.key = "back";
  Game().app->InjectEvent(e);
}

void Frame() {
  WebGame& g = Game();
  if (!g.app || g.quitReported) return;
  double start = emscripten_get_now();
  engine::Renderer* renderer = g.app->GetBackend().GetRenderer();
  int64_t presents = renderer ? renderer->PresentCount() : 0;
  g.app->Frame();
  // A period of zero shows what was drawn and returns: the browser paces the frames.
  g.app->GetBackend().WaitNextFrame(g.app->GetBackend().Now(), 0);
  bool showed = renderer && renderer->PresentCount() != presents;
  g.stillFrames = showed ? 0 : g.stillFrames + 1;
  // Only the display's pace rests: a page that set its own (a test running frames back to back)
  // keeps it.
  int timing = 0, every = 0;
  emscripten_get_main_loop_timing(&timing, &every);
  if (!g.resting && g.stillFrames > RestAfterFrames && timing == EM_TIMING_RAF) {
    g.resting = true;
    emscripten_pause_main_loop();
    EM_ASM(Module.riddlebox.rest(););
  }
  double took = emscripten_get_now() - start;
  if (g.frameMs.size() < MaxFrameTimes) g.frameMs.push_back(static_cast<float>(took));
  g.heapPeak = std::max(g.heapPeak, reinterpret_cast<uintptr_t>(sbrk(0)));
  // The game's first picture is on its way to the screen: the page's own gives way to it.
  if (!g.firstFrameMarked) {
    g.firstFrameMarked = true;
    EM_ASM(Module.riddlebox.firstFrame(););
  }

  // Every flush reaches the browser's storage, not only the in-memory file system.
  int64_t flushes = engine::Preferences::Shared().FlushCount();
  if (flushes != g.flushesStored) {
    g.flushesStored = flushes;
    EM_ASM(Module.riddlebox.store(););
  }
  if (g.backPending) {
    g.backPending = false;
    InjectKey(engine::InputEvent::Type::KeyUp);
    if (!g.app->QuitRequested()) EM_ASM(Module.riddlebox.backHandled(););
  }
  // The page speaks the game's language too: its own words, its tab's title, its lang attribute.
  if (game::LanguageManager::Instance && game::LanguageManager::Instance->CurrentCode() != g.language) {
    const game::LanguageManager& languages = *game::LanguageManager::Instance;
    g.language = languages.CurrentCode();
    std::string title = languages.GetText("谜题盒子", "Riddlebox"), again = languages.GetText("再玩一次", "Play again");
    EM_ASM({ Module.riddlebox.language(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); }, g.language.c_str(),
           title.c_str(), again.c_str());
  }
  if (g.app->QuitRequested() && !g.quitReported) {
    g.quitReported = true;
    engine::Preferences::Shared().Flush();
    emscripten_cancel_main_loop();
    EM_ASM(Module.riddlebox.store(); Module.riddlebox.quit(););
  }
}

const char* LayerCacheName(engine::LayerCache mode) {
  switch (mode) {
    case engine::LayerCache::Layers:
      return "layers";
    case engine::LayerCache::Kept:
      return "kept";
    case engine::LayerCache::Auto:
      return "auto";
    default:
      return "off";
  }
}

const char* Hand(std::string text) {
  Game().text = std::move(text);
  return Game().text.c_str();
}

}  // namespace
}  // namespace app

extern "C" {

/// The page was hidden (1) or shown again (0): the game goes to the background or comes back
/// at once, in this call, since a hidden page gets no animation frames.
EMSCRIPTEN_KEEPALIVE void riddlebox_set_hidden(int hidden) {
  app::WebGame& g = app::Game();
  if (!g.app || g.quitReported) return;
  engine::InputEvent e;
  e.type = hidden ? engine::InputEvent::Type::Background : engine::InputEvent::Type::Foreground;
  g.app->InjectEvent(e);
  app::Frame();
}

/// The browser's back button or gesture: the back key, pressed in the next frame.
EMSCRIPTEN_KEEPALIVE void riddlebox_back() {
  app::WebGame& g = app::Game();
  if (!g.app || g.quitReported) return;
  app::InjectKey(engine::InputEvent::Type::KeyDown);
  g.backPending = true;
}

/// The page's safe-area insets (notches, rounded corners, system bars) in screen pixels; the
/// view keeps its edge-anchored UI inside them from the next frame.
EMSCRIPTEN_KEEPALIVE void riddlebox_set_insets(float top, float right, float bottom, float left) {
  app::WebGame& g = app::Game();
  if (g.app) g.app->GetBackend().SetScreenInsets(engine::EdgeInsets{top, right, bottom, left});
}

/// A frame of a game at rest, from the page's timer. True when the game should wake: it showed
/// something, or it is no longer running.
EMSCRIPTEN_KEEPALIVE int riddlebox_rest_frame() {
  app::WebGame& g = app::Game();
  app::Frame();
  return !g.app || g.quitReported || g.stillFrames == 0;
}

/// Input reached the page, or a frame at rest showed something: frames come with the display's
/// again, from the next animation frame.
EMSCRIPTEN_KEEPALIVE void riddlebox_wake() {
  app::WebGame& g = app::Game();
  if (!g.resting) return;
  g.resting = false;
  g.stillFrames = 0;
  if (g.app && !g.quitReported) emscripten_resume_main_loop();
}

/// The player's first touch, click or key: sound may start.
EMSCRIPTEN_KEEPALIVE void riddlebox_unlock_audio() { engine::AudioDevice::SetUnlocked(true); }

/// What the page's tests and measurements read, as one JSON object.
EMSCRIPTEN_KEEPALIVE const char* riddlebox_state() {
  app::WebGame& g = app::Game();
  engine::Scene* scene = g.app ? engine::SceneManager::Get().CurrentScene() : nullptr;
  engine::Renderer* renderer = g.app ? g.app->GetBackend().GetRenderer() : nullptr;
  engine::Renderer::FrameCost cost = renderer ? renderer->LastFrameCost() : engine::Renderer::FrameCost{};
  char buffer[768];
  std::snprintf(
      buffer, sizeof buffer,
      "{\"frame\":%lld,\"gameTime\":%.4f,\"paused\":%s,\"quit\":%s,\"scene\":\"%s\",\"viewWidth\":%d,"
      "\"viewHeight\":%d,\"density\":%.3f,\"audioOpen\":%s,\"audioPaused\":%s,\"audioUnlocked\":%s,"
      "\"flushes\":%lld,\"heapPeak\":%llu,\"safeTop\":%.1f,\"safeBottom\":%.1f,"
      "\"layerCache\":\"%s\",\"drawnShare\":%.4f,\"drawnCommands\":%d}",
      static_cast<long long>(engine::Time::FrameCount()), engine::Time::GameTime(),
      g.app && g.app->Paused() ? "true" : "false", g.quitReported ? "true" : "false",
      scene ? scene->Name().c_str() : "", engine::Screen::Width(), engine::Screen::Height(),
      engine::Screen::PixelDensity(), engine::AudioDevice::IsOpen() ? "true" : "false",
      engine::AudioDevice::IsPaused() ? "true" : "false", engine::AudioDevice::IsUnlocked() ? "true" : "false",
      static_cast<long long>(engine::Preferences::Shared().FlushCount()), static_cast<unsigned long long>(g.heapPeak),
      engine::Screen::SafeArea().top, engine::Screen::SafeArea().bottom,
      app::LayerCacheName(renderer ? renderer->ActiveLayerCache() : engine::LayerCache::Off), cost.area, cost.commands);
  return app::Hand(buffer);
}

/// The --dump-tree document of this moment.
EMSCRIPTEN_KEEPALIVE const char* riddlebox_tree() { return app::Hand(engine::TreeDump::Build()); }

/// The main-thread milliseconds of each frame since the last call, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* riddlebox_take_frame_times() {
  app::WebGame& g = app::Game();
  std::string out = "[";
  char number[32];
  for (size_t i = 0; i < g.frameMs.size(); ++i) {
    std::snprintf(number, sizeof number, i ? ",%.3f" : "%.3f", g.frameMs[i]);
    out += number;
  }
  out += "]";
  g.frameMs.clear();
  return app::Hand(std::move(out));
}

}  // extern "C"

int main(int argc, char** argv) {
  // Where the start-up goes, for the figures: the code running, the game booted, the first frame.
  EM_ASM(Module.riddlebox.mainMs = performance.now(););
  // The page passes its query (?goto=Level_3&seed=1) as the command line.
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::AppConfig config;
  std::string error;
  if (!app::ParseCommandLine(args, config, error)) {
    std::fprintf(stderr, "riddlebox: %s\n", error.c_str());
    return 2;
  }
  engine::AssetStore::SetRoot(app::WebAssetRoot);
  // A language's own files are not in the first download: the page fetches them when asked.
  engine::AssetStore::SetFetcher(
      [](const std::string& path) { EM_ASM({ Module.riddlebox.fetchAsset(UTF8ToString($0)); }, path.c_str()); });
  app::WebGame& g = app::Game();
  g.app = app::BootGame(config, error);
  if (!g.app) {
    std::fprintf(stderr, "riddlebox: %s\n", error.c_str());
    return 2;
  }
  EM_ASM(Module.riddlebox.bootedMs = performance.now(););
  // A damaged save was moved aside in the page's file system; the defaults take its place now, and
  // the first frame writes both through to the browser's storage, so the next visit starts clean
  // instead of warning again over the same bytes.
  if (engine::Preferences::Shared().SetDamagedAside()) engine::Preferences::Shared().Flush();
  // A page may not sound before the player's first gesture.
  engine::AudioDevice::SetUnlocked(false);
  emscripten_set_main_loop(app::Frame, 0, 0);
  return 0;
}
