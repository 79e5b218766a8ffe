// How the player bot wins level 11 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include "bot/LevelPlay.h"
#include "engine/input/InputEvent.h"

namespace e2e {
namespace {

using engine::InputEvent;

// Level 11: spread the tiny picture until it grows no more, then tap the key it shows.
bool PlaySpreadPuzzle(PlayerBot& bot) {
  auto width = [&] {
    SceneView v = bot.Look();
    const SeenObject* photo = v.Find("Canvas/Photo");
    return photo && photo->hasRect ? photo->width : 0.0f;
  };
  for (int spread = 0; spread < 12; ++spread) {
    SceneView view = bot.Look();
    const SeenObject* photo = view.Find("Canvas/Photo");
    if (!photo || !photo->hasRect) return bot.Fail("level 11: no picture on screen");
    const float cx = photo->CentreX(), cy = photo->CentreY(), before = photo->width;
    if (bot.UsedPointer() == Pointer::Touch) {
      // Two fingers near the middle, drawn apart along a slant.
      bot.TwoFingers(InputEvent::Type::TouchDown, {cx - 15, cy - 10}, {cx + 15, cy + 10});
      for (int k = 1; k <= 12; ++k) {
        float d = 15 + 10.0f * k;
        bot.TwoFingers(InputEvent::Type::TouchMove, {cx - d, cy - d * 0.66f}, {cx + d, cy + d * 0.66f});
      }
      bot.TwoFingers(InputEvent::Type::TouchUp, {cx - 135, cy - 89}, {cx + 135, cy + 89});
    } else {
      bot.HoverMouse(cx, cy);
      for (int k = 0; k < 3; ++k) bot.TurnWheel(1);
    }
    if (width() <= before + 0.5f) break;  // as big as it gets
  }
  SceneView view = bot.Look();
  const SeenObject* key = view.Find("Canvas/Photo/Key");
  if (!key || !key->shown) return bot.Fail("level 11: no key in the picture");
  bot.Tap(key->CentreX(), key->CentreY());
  if (!bot.WaitForWinAnimation(90)) return bot.Fail("level 11: the key at full size did not win");
  return true;
}

void PictureIsTiny(const SceneView& view) {
  const SeenObject* photo = view.Find("Canvas/Photo");
  ASSERT_TRUE(photo && photo->hasRect);
  EXPECT_LT(photo->width, 160) << "the picture starts small";
  EXPECT_FALSE(view.Shown("Canvas/Photo/Key/Shine"));
}

void KeyFoundInTheBigPicture(const SceneView& view) {
  const SeenObject* photo = view.Find("Canvas/Photo");
  ASSERT_TRUE(photo && photo->hasRect);
  EXPECT_GT(photo->width, 400);
  EXPECT_TRUE(view.Shown("Canvas/Photo/Key/Shine"));
}

}  // namespace

LevelPlay SpreadToWinPlay() {
  return {PlaySpreadPuzzle, Pointer::Mouse, PictureIsTiny, KeyFoundInTheBigPicture};
}  // the wheel; the whole game spreads two fingers

}  // namespace e2e
