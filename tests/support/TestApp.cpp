/*
 * Boots the engine headless and drives it frame by frame, so a test can inject input and look at
 * the scene in between. Tap, Click and Key run a frame after the press and another after the
 * release, while Touch, Mouse and Wheel only inject and leave the frame to the caller. GoTo asks
 * the game's scene flow for a scene and then polls until it stands alone. Lookups by path share
 * Find, which tries the loaded scenes before the persistent one.
 */
#include "support/TestApp.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/EngineModules.h"
#include "engine/runtime/TreeDump.h"
#include "game/GameTypes.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"

namespace test {
using engine::InputEvent;

// Types are registered and save keys declared before the application exists, so that they are
// known by the time it boots. A failed boot throws with the engine's own message, which ends the
// test instead of leaving it with a half-started app.
TestApp::TestApp(bool bootGame, engine::AppConfig config) {
  engine::Log::SetQuiet(true);
  engine::RegisterEngineTypes();
  game::RegisterGameTypes();
  game::SaveManager::DeclareKeys();
  config.headless = true;
  // Seconds divides by this value, so it must be above zero. At 1/60, sixty frames make one second
  // of game time.
  if (config.fixedDt <= 0) config.fixedDt = 1.0 / 60.0;
  _app = std::make_unique<engine::Application>(config);
  engine::InstallEngineModules(*_app);
  std::string error;
  bool ok = bootGame ? _app->Boot(error) : _app->BootEmpty(error);
  if (!ok) throw std::runtime_error("test app did not boot: " + error);
  // A test that names a preferences file works on that file; only an empty name switches to
  // memory.
  if (config.prefsFile.empty()) engine::Preferences::Shared().OpenInMemory();
  if (!bootGame) engine::SceneManager::Get().LoadBuildList();
}

TestApp::~TestApp() { _app.reset(); }

void TestApp::Frame(int count) {
  for (int i = 0; i < count; ++i) _app->Frame();
}

void TestApp::Seconds(double seconds) {
  // Rounds to the nearest frame: 0.5 s at 1/60 gives 30 even if the division lands a hair under
  // it, where a plain cast would give 29.
  int frames = static_cast<int>(seconds / _app->Config().fixedDt + 0.5);
  Frame(frames);
}

void TestApp::Touch(InputEvent::Type type, float x, float y, int id) {
  InputEvent e;
  e.type = type;
  e.id = id;
  e.x = x;
  e.y = y;
  _app->InjectEvent(e);
}

void TestApp::Wheel(float notches) {
  InputEvent e;
  e.type = InputEvent::Type::MouseWheel;
  e.wheel = notches;
  _app->InjectEvent(e);
}

void TestApp::Mouse(InputEvent::Type type, float x, float y) {
  InputEvent e;
  e.type = type;
  e.id = 1;
  e.x = x;
  e.y = y;
  _app->InjectEvent(e);
}

void TestApp::Tap(float x, float y, int id) {
  Touch(InputEvent::Type::TouchDown, x, y, id);
  // Press and release fall into separate frames, so the press is handled before the finger lifts.
  Frame();
  Touch(InputEvent::Type::TouchUp, x, y, id);
  Frame();
}

void TestApp::Click(float x, float y) {
  // The pointer moves to the spot before the press, as a real mouse would.
  Mouse(InputEvent::Type::MouseMove, x, y);
  Mouse(InputEvent::Type::MouseDown, x, y);
  Frame();
  Mouse(InputEvent::Type::MouseUp, x, y);
  Frame();
}

void TestApp::Key(const std::string& key) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = key;
  _app->InjectEvent(e);
  Frame();
  e.type = InputEvent::Type::KeyUp;
  _app->InjectEvent(e);
  Frame();
}

bool TestApp::GoTo(const std::string& scenePath) {
  game::SceneLoader::LoadScene(scenePath);
  // Loading may take some frames, so this polls for at most 10 and returns false after that. A
  // count of one also waits for the scene before it to be gone.
  return FramesUntil(
      [&] {
        engine::Scene* s = engine::SceneManager::Get().CurrentScene();
        return s && s->Path() == scenePath && engine::SceneManager::Get().LoadedSceneCount() == 1;
      },
      10);
}

engine::SceneObject* TestApp::Find(const std::string& path) {
  auto& sm = engine::SceneManager::Get();
  // "Canvas/Panel/Ok" splits into the root name "Canvas" and the rest "Panel/Ok". Without a slash
  // the whole path is the root name and the rest stays empty.
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  auto search = [&](engine::Scene& scene) -> engine::SceneObject* {
    for (engine::SceneObject* root : scene.Roots())
      if (root->Name() == first) {
        // Roots may share a name, so one that lacks the rest of the path does not end the search.
        engine::SceneObject* found = rest.empty() ? root : root->FindPath(rest);
        if (found) return found;
      }
    return nullptr;
  };
  for (int i = 0; i < sm.LoadedSceneCount(); ++i)
    if (auto* o = search(*sm.LoadedScene(i))) return o;
  return search(sm.PersistentScene());
}

// On false, for a missing object or one without a rectangle, x and y keep what they held.
bool TestApp::ScreenCentre(const std::string& path, float& x, float& y) {
  engine::SceneObject* o = Find(path);
  if (!o) return false;
  engine::ObjectReport report = engine::TreeDump::ReportOf(*o);
  if (!report.rect) return false;
  x = report.rect->x + report.rect->width / 2;
  y = report.rect->y + report.rect->height / 2;
  return true;
}

}  // namespace test
