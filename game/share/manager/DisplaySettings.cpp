#include "game/share/manager/DisplaySettings.h"

#include "engine/ui/UICanvas.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/SaveManager.h"

namespace game {

void DisplaySettings::Apply() {
  engine::UIText::SetReadingScale(SaveManager::IsLargeText() ? SaveManager::LargeTextScale : 1.0f);
  engine::UIMotion::SetReduced(SaveManager::IsMotionReduced());
  // Panels sized to their words take their new height in this frame.
  engine::UICanvas::LayoutAll();
}

}  // namespace game
