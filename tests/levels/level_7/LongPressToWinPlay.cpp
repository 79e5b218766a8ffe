// How the player bot wins level 7 (its part of the bot), and what its puzzle test checks
// on screen.

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 7: hold the button until the bar is full.
bool PlayLongPressPuzzle(PlayerBot& bot) {
  SceneView view = bot.Look();
  const SeenObject* button = view.Find("Canvas/HoldButton");
  if (!button || !button->shown) return false;
  return bot.Hold(button->CentreX(), button->CentreY(), 6.0, [](const SceneView& v) {
    const SeenObject* bar = v.Find("Canvas/Slider");
    const SeenObject* fill = v.Find("Canvas/Slider/Fill");
    return v.Shown("LevelUI/UI_FrameAni") || (bar && fill && fill->width >= bar->width - 0.5f && bar->width > 0);
  }) && bot.WaitForWinAnimation(5);
}

}  // namespace

LevelPlay LongPressToWinPlay() { return {PlayLongPressPuzzle, Pointer::Touch, nullptr, nullptr}; }

}  // namespace e2e
