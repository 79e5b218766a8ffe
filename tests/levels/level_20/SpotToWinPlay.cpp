// How the player bot wins level 20 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 20: compare the two pictures thing by thing; tap each thing that is in one and not the
// other, or looks different in the two.
bool PlaySpotPuzzle(PlayerBot& bot) {
  SceneView view = bot.Look();
  const SeenObject* a = view.Find("Canvas/PictureA");
  const SeenObject* b = view.Find("Canvas/PictureB");
  if (!a || !b) return false;
  std::vector<std::pair<float, float>> taps;
  auto compare = [&](const SeenObject& one, const SeenObject& other) {
    for (const SeenObject& o : one.children) {
      if (!o.shown || o.sprite.empty() || !o.hasRect) continue;
      const SeenObject* twin = other.Child(o.name);
      if (!twin || !twin->shown || twin->sprite != o.sprite) taps.emplace_back(o.CentreX(), o.CentreY());
    }
  };
  compare(*a, *b);
  // What only the second has; a thing in both but different is tapped once, in the first.
  for (const SeenObject& o : b->children)
    if (o.shown && !o.sprite.empty() && o.hasRect && !a->Child(o.name)) taps.emplace_back(o.CentreX(), o.CentreY());
  if (taps.empty()) return false;
  for (auto& [x, y] : taps) {
    bot.Tap(x, y);
    bot.Wait(0.1);
  }
  return bot.WaitForWinAnimation(10);
}

int RingsShown(const SceneView& view) {
  int n = 0;
  for (const char* picture : {"Canvas/PictureA", "Canvas/PictureB"})
    if (const SeenObject* p = view.Find(picture))
      for (const SeenObject& spot : p->children) n += ChildShown(&spot, "Ring");
  return n;
}

/// The spots of both pictures: the objects with a ring.
int Spots(const SceneView& view) {
  int n = 0;
  for (const char* picture : {"Canvas/PictureA", "Canvas/PictureB"})
    if (const SeenObject* p = view.Find(picture))
      for (const SeenObject& spot : p->children) n += spot.Child("Ring") != nullptr;
  return n;
}

void NoSpotRung(const SceneView& view) { EXPECT_EQ(RingsShown(view), 0); }

void EverySpotRungInBoth(const SceneView& view) {
  EXPECT_GE(Spots(view), 6);
  EXPECT_EQ(RingsShown(view), Spots(view));
}

}  // namespace

LevelPlay SpotToWinPlay() { return {PlaySpotPuzzle, Pointer::Touch, NoSpotRung, EverySpotRungInBoth}; }

}  // namespace e2e
