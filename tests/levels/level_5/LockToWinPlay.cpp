// How the player bot wins level 5 (its part of the bot), and what its puzzle test checks
// on screen.
#include <string>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 5: hold each screw still on its board until it comes loose, the lowest first. A second
// and a half of holding is plenty; the win comes a while after the last screw, never the moment
// one comes out.
bool PlayLockPuzzle(PlayerBot& bot) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    SceneView view = bot.Look();
    const SeenObject* lowest = nullptr;
    for (const SeenObject* board : view.RootsNamed("Board_")) {
      const SeenObject* lock = board->Child("lock");
      if (lock && lock->shown && lock->hasRect && (!lowest || lock->CentreY() < lowest->CentreY())) lowest = lock;
    }
    if (!lowest) break;
    const std::string boardPath = lowest->path.substr(0, lowest->path.rfind('/'));
    bool loose = bot.Hold(lowest->CentreX(), lowest->CentreY(), 1.5, [&](const SceneView& v) {
      const SeenObject* board = v.Find(boardPath);
      return !board || !board->Child("lock");  // it left its board
    });
    if (!loose) return bot.Fail("level 5: the screw of " + boardPath + " held for 1.5 s did not come loose");
    if (bot.Look().Shown("LevelUI/UI_FrameAni"))
      return bot.Fail("level 5: won as soon as the screw of " + boardPath + " came loose");
  }
  return bot.WaitForWinAnimation(90);
}

}  // namespace

LevelPlay LockToWinPlay() {
  return {PlayLockPuzzle, Pointer::Mouse, nullptr, nullptr};
}  // the bot itself sees each screw come loose in time

}  // namespace e2e
