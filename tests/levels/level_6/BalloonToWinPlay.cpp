// How the player bot wins level 6 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bot/LevelPlay.h"
#include "engine/render/Screen.h"

namespace e2e {
namespace {

// Level 6: grab the hand and chase each balloon with the needle tip, the lowest on screen first.
bool PlayBalloonPuzzle(PlayerBot& bot) {
  SceneView view = bot.Look();
  const SeenObject* hand = view.Find("Hand");
  if (!hand || !hand->hasRect) return false;
  // The view, which is the window only on the shapes the game uses whole.
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  float px = hand->CentreX(), py = hand->CentreY();
  bot.Press(px, py);
  bool won = false;
  for (int frame = 0; frame < 30 * 60 && !won; ++frame) {  // half a minute of chasing
    view = bot.Look();
    if (view.Shown("LevelUI/UI_FrameAni")) {
      won = true;
      break;
    }
    const SeenObject* needle = view.Find("Hand/needle");
    const SeenObject* target = nullptr;
    for (const SeenObject* b : view.RootsNamed("Balloon_")) {
      // A burst balloon has lost its picture; one below the screen is not in reach yet.
      if (!b->Enabled("SpriteRenderer") || !b->hasRect || b->CentreY() < 40 || b->CentreY() > height - 60) continue;
      if (!target || b->CentreY() < target->CentreY()) target = b;
    }
    if (!needle || !needle->hasRect || !target) {
      bot.Idle();
      continue;
    }
    // Aim a little above the balloon's centre: it keeps rising while the hand moves.
    float dx = target->CentreX() - needle->CentreX(), dy = target->CentreY() + 6 - needle->CentreY();
    float length = std::hypot(dx, dy), reach = 36;
    if (length > reach) dx *= reach / length, dy *= reach / length;
    px = std::clamp(px + dx, 1.0f, width - 1);
    py = std::clamp(py + dy, 1.0f, height - 1);
    bot.MoveTo(px, py);
  }
  bot.Release(px, py);
  return won;
}

void BalloonsAreUp(const SceneView& view) {
  auto balloons = view.RootsNamed("Balloon_");
  ASSERT_FALSE(balloons.empty());
  for (const SeenObject* b : balloons) EXPECT_TRUE(b->Enabled("SpriteRenderer")) << b->name;
}

// A burst balloon loses its picture and, once it has fallen away, goes altogether.
void EveryBalloonBurst(const SceneView& view) {
  for (const SeenObject* b : view.RootsNamed("Balloon_")) EXPECT_FALSE(b->Enabled("SpriteRenderer")) << b->name;
}

}  // namespace

LevelPlay BalloonToWinPlay() { return {PlayBalloonPuzzle, Pointer::Touch, BalloonsAreUp, EveryBalloonBurst}; }

}  // namespace e2e
