// How the player bot wins level 11 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 11: spread the tiny picture with its zoom-in button until it grows no more, then tap the
// key it shows. One pointer is enough: no second finger, no wheel (the level's own tests spread
// it with two fingers and the wheel too).
bool PlaySpreadPuzzle(PlayerBot& bot) {
  auto width = [&] {
    SceneView v = bot.Look();
    const SeenObject* photo = v.Find("Canvas/Photo");
    return photo && photo->hasRect ? photo->width : 0.0f;
  };
  if (width() <= 0) return bot.Fail("level 11: no picture on screen");
  for (int step = 0; step < 12; ++step) {
    const float before = width();
    if (!bot.TapOn("Canvas/ZoomIn")) return bot.Fail("level 11: no zoom-in button on screen");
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

LevelPlay SpreadToWinPlay() { return {PlaySpreadPuzzle, Pointer::Touch, PictureIsTiny, KeyFoundInTheBigPicture}; }

}  // namespace e2e
