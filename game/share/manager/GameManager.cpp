#include "game/share/manager/GameManager.h"

#include "engine/render/Screen.h"

namespace game {
using engine::Screen;

void GameManager::OnCreate() {
  Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  Screen::SetAutorotateToPortrait(true);
  Screen::SetAutorotateToPortraitUpsideDown(false);
  Screen::SetAutorotateToLandscapeLeft(false);
  Screen::SetAutorotateToLandscapeRight(false);
}

}  // namespace game
