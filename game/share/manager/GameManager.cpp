/*
 * On creation the component sets the orientation, switches off turning to the other three, and
 * then passes the saved display settings to the engine through DisplaySettings.
 */
#include "game/share/manager/GameManager.h"

#include "engine/render/Screen.h"
#include "game/share/manager/DisplaySettings.h"

namespace game {
using engine::Screen;

void GameManager::OnCreate() {
  Screen::SetOrientation(engine::ViewOrientation::Portrait);
  Screen::AllowTurn(engine::ViewOrientation::Portrait, true);
  Screen::AllowTurn(engine::ViewOrientation::PortraitFlipped, false);
  Screen::AllowTurn(engine::ViewOrientation::LandscapeLeft, false);
  Screen::AllowTurn(engine::ViewOrientation::LandscapeRight, false);
  DisplaySettings::Apply();
}

}  // namespace game
