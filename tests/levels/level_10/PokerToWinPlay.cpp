// How the player bot wins level 10 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 10: turn cards two at a time, remembering every picture seen, and pair them up.
bool PlayMemoryPuzzle(PlayerBot& bot) {
  const std::string list = "Canvas/PockerList/";
  auto card = [&](const SceneView& v, int n) { return v.Find(list + "PockerItem_" + std::to_string(n)); };
  if (!bot.WaitUntil([&](const SceneView& v) { return card(v, 16) != nullptr; }, 5)) return false;
  auto faceUp = [&](const SceneView& v, int n) {
    const SeenObject* c = card(v, n);
    const SeenObject* face = c ? c->Child("Poker") : nullptr;
    return face && face->shown;
  };
  auto backShown = [&](const SceneView& v, int n) {
    const SeenObject* c = card(v, n);
    const SeenObject* back = c ? c->Child("BG") : nullptr;
    return back && back->shown;
  };
  auto gone = [&](const SceneView& v, int n) { return !faceUp(v, n) && !backShown(v, n); };
  std::map<int, std::string> seen;  // card number -> picture, once it was turned

  // Turns one face-down card and remembers its picture; false when the click was refused.
  auto turn = [&](int n) {
    for (int tries = 0; tries < 3; ++tries) {
      SceneView v = bot.Look();
      const SeenObject* back = card(v, n) ? card(v, n)->Child("BG") : nullptr;
      if (!back || !back->shown) return false;
      bot.Tap(back->CentreX(), back->CentreY());
      if (bot.WaitUntil([&](const SceneView& w) { return faceUp(w, n); }, 20)) {
        bot.Wait(0.15);  // let the face widen fully
        SceneView after = bot.Look();
        const SeenObject* face = card(after, n) ? card(after, n)->Child("Poker") : nullptr;
        if (face && face->shown) seen[n] = face->sprite;
        return true;
      }
    }
    return false;
  };
  // Waits until the two turned cards have vanished or are both face down again.
  auto settle = [&](int a, int b) {
    bool ok = bot.WaitUntil(
        [&](const SceneView& v) {
          return (gone(v, a) && gone(v, b)) || (backShown(v, a) && backShown(v, b) && !faceUp(v, a) && !faceUp(v, b));
        },
        120);
    bot.Wait(0.2);  // the second card's back is still widening
    return ok;
  };

  for (int round = 0; round < 40; ++round) {
    SceneView v = bot.Look();
    std::vector<int> left;
    for (int n = 1; n <= 16; ++n)
      if (!gone(v, n)) left.push_back(n);
    if (left.empty()) break;
    // A card left face up (by an earlier hand) waits for its second: remember it and turn one.
    int up = 0;
    for (int n : left)
      if (faceUp(v, n) && !backShown(v, n)) up = n;
    if (up) {
      seen[up] = card(v, up)->Child("Poker")->sprite;
      int b = 0;
      for (int n : left)
        if (n != up && !b && seen.count(n) && seen[n] == seen[up]) b = n;
      for (int n : left)
        if (n != up && !b && !seen.count(n)) b = n;
      if (!b || !turn(b)) return false;
      settle(up, b);
      continue;
    }
    // A pair already known?
    int a = 0, b = 0;
    for (int i : left)
      for (int j : left)
        if (!a && i < j && seen.count(i) && seen.count(j) && seen[i] == seen[j]) a = i, b = j;
    if (a) {
      if (!turn(a) || !turn(b)) return false;
      settle(a, b);
      continue;
    }
    for (int n : left)
      if (!seen.count(n)) {
        a = n;
        break;
      }
    if (!a) return false;  // every card seen and no pair: cannot happen in a fair deal
    if (!turn(a)) return false;
    for (int n : left)
      if (n != a && seen.count(n) && seen[n] == seen[a]) b = n;
    if (!b)
      for (int n : left)
        if (n != a && !seen.count(n)) {
          b = n;
          break;
        }
    if (!b || !turn(b)) return false;
    settle(a, b);
  }
  return bot.WaitForWinAnimation(10);
}

const SeenObject* Card(const SceneView& view, int n) {
  return view.Find("Canvas/PockerList/PockerItem_" + std::to_string(n));
}

void EveryCardLiesFaceDown(const SceneView& view) {
  for (int n = 1; n <= 16; ++n) {
    const SeenObject* card = Card(view, n);
    ASSERT_TRUE(card) << "card " << n;
    EXPECT_TRUE(ChildShown(card, "BG")) << "card " << n;
    EXPECT_FALSE(ChildShown(card, "Poker")) << "card " << n;
  }
}

void NoCardLeft(const SceneView& view) {
  for (int n = 1; n <= 16; ++n) {
    EXPECT_FALSE(ChildShown(Card(view, n), "BG")) << "card " << n;
    EXPECT_FALSE(ChildShown(Card(view, n), "Poker")) << "card " << n;
  }
}

}  // namespace

LevelPlay PokerToWinPlay() { return {PlayMemoryPuzzle, Pointer::Touch, EveryCardLiesFaceDown, NoCardLeft}; }

}  // namespace e2e
