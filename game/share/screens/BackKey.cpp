/*
 * Turns a press of the back key into one action for the screen chosen in the component's field,
 * either quitting the application or passing the press to the home or level manager.
 */
#include "game/share/screens/BackKey.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "game/share/core/CallService.h"
#include "game/share/screens/HomeManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {

void BackKey::Describe(engine::TypeInfo& type) {
  type.EnumField("screen", &BackKey::screen,
                 {{"Title", BackKeyScreen::Title}, {"Home", BackKeyScreen::Home}, {"Level", BackKeyScreen::Level}});
}

void BackKey::OnShown() { _shownAtFrame = engine::Time::FrameCount(); }

void BackKey::OnFrame() {
  if (!engine::Input::KeyPressed("back")) return;
  // Pressed while the screen before was on show: that one is leaving, and this one was not seen.
  engine::Scene* active = engine::SceneManager::Get().CurrentScene();
  // Shown in frame 100, it drops a press in frame 100 and takes one in 101. The scene test matters
  // while two scenes are loaded side by side: only the current one may react.
  if (engine::Time::FrameCount() == _shownAtFrame || !active || Owner()->GetScene() != active) return;
  auto quit = [] {
    if (engine::Application* app = engine::Application::Current()) app->RequestQuit();
  };
  switch (screen) {
    case BackKeyScreen::Title:
      quit();
      break;
    case BackKeyScreen::Home:
      // HandleBackKey returns false when it had nothing to close, and the press then quits.
      if (!HomeManager::Instance || !HomeManager::Instance->HandleBackKey()) quit();
      break;
    case BackKeyScreen::Level:
      CallService(LevelUIManager::Instance, &LevelUIManager::HandleBackKey);
      break;
  }
}

}  // namespace game
