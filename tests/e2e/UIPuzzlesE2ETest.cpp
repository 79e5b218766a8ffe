// A player bot wins each UI puzzle from a booted game. It sees only what a player sees (where
// things are on the screen, how they are turned, which picture a card shows) and acts only
// through touches and the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::SceneObject;
using engine::Vec2;

// Each test boots its own game and acts on it through these helpers.
class UIPuzzlesE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<test::TestApp>(true);
    app->Frame(2);
  }
  void Play(int level) {
    // The scene is entered directly, without winning the levels before it. A failed ASSERT leaves
    // only this helper, so the test body goes on after it.
    ASSERT_TRUE(app->GoTo("Assets/Scenes/Levels/Level_" + std::to_string(level) + ".scene"));
    app->Frame();
    ASSERT_TRUE(Shown("LevelUI/ButtonPanel"));
  }
  bool Shown(const std::string& path) { return leveltest::Shown(*app, path); }
  Vec2 Centre(const std::string& path) {
    Vec2 c{-1, -1};
    EXPECT_TRUE(app->ScreenCentre(path, c.x, c.y)) << path;
    return c;
  }
  /// Moves a held pointer from `from` to `to` in steps of at most 8 pixels.
  void Slide(Vec2 from, Vec2 to, bool mouse) {
    float length = std::hypot(to.x - from.x, to.y - from.y);
    // A path of 20 pixels gives ceil(2.5) = 3 steps. With `from` equal to `to` the result would be
    // 0, so the lower limit still sends one move and runs one frame.
    int steps = std::max(1, static_cast<int>(std::ceil(length / 8)));
    for (int i = 1; i <= steps; ++i) {
      // Each point is worked out from the start, so rounding does not add up and the last step
      // uses the factor 1.
      Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
      if (mouse)
        app->Mouse(InputEvent::Type::MouseMove, p.x, p.y);
      else
        app->Touch(InputEvent::Type::TouchMove, p.x, p.y);
      app->Frame();
    }
  }
  /// The level ends as a player sees it: the win panel within a little over a second, and the
  /// level and all below it stored as passed.
  void ExpectWon(int level) {
    EXPECT_TRUE(app->FramesUntil([&] { return Shown("LevelUI/WinPanel"); }, 90)) << "level " << level;
    EXPECT_TRUE(Shown("LevelUI/UI_FrameAni"));
    EXPECT_FALSE(Shown("LevelUI/ButtonPanel"));
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), level);
    std::string list;
    // For level 3 this builds "1,2,3", although the test entered that level directly and played
    // none below it.
    for (int n = 1; n <= level; ++n) list += (n > 1 ? "," : "") + std::to_string(n);
    EXPECT_EQ(engine::Preferences::Shared().GetString("PassedLevelList"), list);
  }
  std::unique_ptr<test::TestApp> app;
};

TEST_F(UIPuzzlesE2E, RotateToWinByTurningTheBoardUprightWithAFinger) {
  Play(2);
  SceneObject* board = app->Find("Canvas/Board");
  ASSERT_TRUE(board);
  Vec2 c = Centre("Canvas/Board");
  float tilt = leveltest::AngleDelta(board->GetTransform().AngleZ(), 0);
  ASSERT_GT(std::abs(tilt), 10);  // it starts crooked
  // Grab the board 110 px right of its centre and walk the finger round by −tilt.
  auto at = [&](float degrees) {
    Vec2 p;
    leveltest::OnCircle(c.x, c.y, 110, degrees, p.x, p.y);
    return p;
  };
  app->Touch(InputEvent::Type::TouchDown, at(0).x, at(0).y);
  app->Frame();
  float step = tilt > 0 ? -3.0f : 3.0f;
  // Moves in steps of 3 degrees and stops short of the goal: a tilt of 20 gives −3 to −18, and the
  // move after the loop goes to −20 itself.
  for (float a = step; std::abs(a) < std::abs(tilt); a += step) {
    app->Touch(InputEvent::Type::TouchMove, at(a).x, at(a).y);
    app->Frame();
  }
  app->Touch(InputEvent::Type::TouchMove, at(-tilt).x, at(-tilt).y);
  app->Frame();
  app->Touch(InputEvent::Type::TouchUp, at(-tilt).x, at(-tilt).y);
  app->Frame();
  ExpectWon(2);
  EXPECT_NEAR(leveltest::AngleDelta(board->GetTransform().AngleZ(), 0), 0, 0.01f);
}

TEST_F(UIPuzzlesE2E, RemoveToWinByWipingEveryStickerWithTheMouse) {
  Play(3);
  SceneObject* stickers = app->Find("Canvas/Stickers");
  ASSERT_TRUE(stickers);
  ASSERT_GT(stickers->ChildCount(), 0);
  Vec2 from = Centre(stickers->Child(0)->Path());
  app->Mouse(InputEvent::Type::MouseMove, from.x, from.y);
  app->Mouse(InputEvent::Type::MouseDown, from.x, from.y);
  app->Frame();
  // Wipe over whatever is still to be seen, sticker by sticker.
  for (int i = 0; i < stickers->ChildCount(); ++i) {
    SceneObject* s = stickers->Child(i);
    auto* image = s->GetComponent<engine::UIImage>();
    // An earlier slide may have wiped this sticker in passing, so a hidden one is skipped.
    if (!image || !image->Enabled()) continue;
    Vec2 to = Centre(s->Path());
    Slide(from, to, true);
    // The button stays down between stickers, so the next slide has to begin where this one ended.
    from = to;
  }
  app->Mouse(InputEvent::Type::MouseUp, from.x, from.y);
  app->Frame();
  for (int i = 0; i < stickers->ChildCount(); ++i)
    EXPECT_FALSE(stickers->Child(i)->GetComponent<engine::UIImage>()->Enabled()) << stickers->Child(i)->Name();
  ExpectWon(3);
}

TEST_F(UIPuzzlesE2E, LongPressToWinByHoldingTheButtonFiveSeconds) {
  Play(7);
  Vec2 b = Centre("Canvas/HoldButton");
  app->Touch(InputEvent::Type::TouchDown, b.x, b.y);
  // 4.9 seconds must not be enough; the 0.2 after the check bring the hold to 5.1 without lifting
  // the finger.
  app->Seconds(4.9);
  EXPECT_FALSE(Shown("LevelUI/UI_FrameAni"));
  app->Seconds(0.2);
  app->Touch(InputEvent::Type::TouchUp, b.x, b.y);
  app->Frame();
  ExpectWon(7);
}

TEST_F(UIPuzzlesE2E, RecoverToWinByDraggingEveryItemHomeWithTheMouse) {
  Play(8);
  for (int n = 1; n <= 4; ++n) {
    std::string item = "Canvas/Items/Item_" + std::to_string(n);
    // Item and place share the number. Both points are taken before the drag, and `to` is then the
    // measure of where the item came to rest.
    Vec2 from = Centre(item), to = Centre("Canvas/Places/Place_" + std::to_string(n));
    app->Mouse(InputEvent::Type::MouseMove, from.x, from.y);
    app->Mouse(InputEvent::Type::MouseDown, from.x, from.y);
    app->Frame();
    Slide(from, to, true);
    app->Mouse(InputEvent::Type::MouseUp, to.x, to.y);
    app->Frame();
    Vec2 now = Centre(item);
    EXPECT_NEAR(now.x, to.x, 0.01f) << item;
    EXPECT_NEAR(now.y, to.y, 0.01f) << item;
  }
  ExpectWon(8);
}

TEST_F(UIPuzzlesE2E, PokerToWinByRememberingTheCardsAndTappingThePairs) {
  Play(10);
  SceneObject* list = app->Find("Canvas/PockerList");
  ASSERT_TRUE(list);
  auto slot = [&](int n) { return list->FindChild("PockerItem_" + std::to_string(n)); };
  auto faceDown = [&](int n) { return slot(n)->FindChild("BG")->ActiveSelf(); };
  // A picture counts as shown only once its x scale is 1, so a card still turning is waited for.
  auto faceShown = [&](int n) {
    SceneObject* face = slot(n)->FindChild("Poker");
    return face->ActiveSelf() && face->GetTransform().LocalScale().x == 1;
  };
  // No picture shown and every back still on the board lying flat: the turn is over.
  auto restful = [&] {
    for (int n = 1; n <= 16; ++n) {
      SceneObject* back = slot(n)->FindChild("BG");
      if (slot(n)->FindChild("Poker")->ActiveSelf() || (back->ActiveSelf() && back->GetTransform().LocalScale().x != 1))
        return false;
    }
    return true;
  };
  for (int n = 1; n <= 16; ++n) ASSERT_TRUE(slot(n) && faceDown(n)) << n;
  std::map<int, const engine::Sprite*> seen;  // slot -> the picture it showed
  auto tap = [&](int n) {
    Vec2 c = Centre(slot(n)->Path());
    app->Tap(c.x, c.y);
    EXPECT_TRUE(app->FramesUntil([&] { return faceShown(n); }, 60)) << "card " << n;
    // Cards with the same picture share one sprite object, so comparing the addresses finds a
    // pair. The map owns none of them.
    seen[n] = slot(n)->FindChild("Poker")->GetComponent<engine::UIImage>()->sprite.get();
  };
  // `n` must have been seen already, as seen[n] would otherwise add an empty entry. Cards already
  // taken are left out by faceDown, and 0 means none because slots count from 1.
  auto knownPartner = [&](int n) {
    for (auto& [k, sprite] : seen)
      if (k != n && sprite == seen[n] && faceDown(k)) return k;
    return 0;
  };
  auto unknown = [&](int besides) {
    for (int n = 1; n <= 16; ++n)
      if (n != besides && faceDown(n) && !seen.count(n)) return n;
    return 0;
  };
  // A turn takes a known pair or turns up at least one new card, so 16 cards need at most 8 + 16
  // turns; the limit of 40 ends a game that is stuck.
  for (int turn = 0; turn < 40 && !Shown("LevelUI/UI_FrameAni"); ++turn) {
    int first = 0, partner = 0;
    for (auto& [k, sprite] : seen)
      if (faceDown(k) && knownPartner(k)) {
        first = k;
        break;
      }
    if (!first) first = unknown(0);
    ASSERT_NE(first, 0);
    tap(first);
    partner = knownPartner(first);
    // The first card may match one seen in an earlier turn; only without such a partner is a
    // second new card tried.
    tap(partner ? partner : unknown(first));
    // The next turn reads which backs are up, and that is settled only when both cards have turned
    // back or left.
    ASSERT_TRUE(app->FramesUntil(restful, 120));
  }
  for (int n = 1; n <= 16; ++n) EXPECT_FALSE(slot(n)->FindChild("BG")->ActiveSelf()) << "card " << n;
  ExpectWon(10);
}

}  // namespace
