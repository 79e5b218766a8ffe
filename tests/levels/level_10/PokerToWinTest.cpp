/*
 * Plays the level 10 memory board by tapping card slots, and checks the deal, the refused clicks,
 * the timing of a mismatch, the win, and the boards that must not be built. Each test opens a
 * level of its own. Where values matter, cards are chosen by comparing imageIndex, so the order of
 * the deal does not change the outcome. Between clicks the tests let time run, since a click
 * during a turn or a comparison can be refused; card state, sounds and log lines then show what a
 * click did.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/levels/level_10/PokerToWin.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::LogLevel;
using engine::SceneObject;
using game::PokerToWin;
using leveltest::Shown;
using Card = std::shared_ptr<PokerToWin::PokerCard>;

struct Level : leveltest::LevelApp {
  using LevelApp::LevelApp;
  PokerToWin* puzzle = nullptr;

  // Must succeed before Cards() or Click() is used, as puzzle is null until then. A board without
  // its 16 records counts as not opened, so the tests may index the cards freely.
  bool Open() {
    puzzle = leveltest::OpenLevel<PokerToWin>(*app, 10);
    return puzzle && puzzle->Cards().size() == 16;
  }
  const std::vector<Card>& Cards() const { return puzzle->Cards(); }
  /// Taps the card where a player sees it: the centre of its slot.
  void Click(const Card& card) {
    float x, y;
    // Aims at the back's parent, the copy in the list, because the back itself is hidden on a
    // turned or found card while the copy stays. A failed assertion leaves only this helper; the
    // calling test goes on.
    ASSERT_TRUE(app->ScreenCentre(card->bg->Parent()->Path(), x, y));
    app->Tap(x, y);
  }
  /// Two cards of different values, and a third of yet another value.
  void Pick(Card& a, Card& b, Card& c) {
    // With values 3, 3, 5, 3, 7 this gives the first, third and fifth cards. The loop for b has to
    // come before the one for c, which reads b's value.
    a = Cards()[0];
    for (auto& k : Cards())
      if (k->imageIndex != a->imageIndex) {
        b = k;
        break;
      }
    for (auto& k : Cards())
      if (k->imageIndex != a->imageIndex && k->imageIndex != b->imageIndex) {
        c = k;
        break;
      }
  }
  Card PartnerOf(const Card& card) {
    // Compares the pointers to skip the card itself, so the other holder of the value is returned,
    // or null when there is none.
    for (auto& k : Cards())
      if (k != card && k->imageIndex == card->imageIndex) return k;
    return nullptr;
  }
};

bool FaceDown(const Card& c) {
  // The back must be at full width again, so a card still turning back does not pass even though
  // its face is already hidden.
  return !c->isOpened && c->bg->IsShown() && !c->poker->IsShown() && c->bg->GetTransform().LocalScale().x == 1;
}

TEST(PokerToWin, DealsSixteenNamedCopiesWithEachValueOnTwoCardsAndHidesTheTemplate) {
  Level level;
  ASSERT_TRUE(level.Open());
  SceneObject* list = level.app->Find("Canvas/PockerList");
  SceneObject* templ = level.app->Find("Canvas/PockerList/PockerItem");
  ASSERT_TRUE(list && templ);
  EXPECT_FALSE(templ->IsShown());
  // The template and its 16 copies. The template stays at index 0, so copy number i is child i,
  // while its record is Cards()[i - 1].
  ASSERT_EQ(list->ChildCount(), 17);
  EXPECT_EQ(list->Child(0), templ);
  std::map<int32_t, int> perValue;
  std::vector<engine::Rect> slots;
  for (int i = 1; i <= 16; ++i) {
    SceneObject* copy = list->Child(i);
    EXPECT_EQ(copy->Name(), "PockerItem_" + std::to_string(i));
    EXPECT_TRUE(copy->IsShownInTree());
    const Card& card = level.Cards()[i - 1];
    EXPECT_EQ(card->bg->Parent(), copy);
    EXPECT_TRUE(FaceDown(card));
    ASSERT_GE(card->imageIndex, 0);
    ASSERT_LT(card->imageIndex, PokerToWin::PairCount);
    ++perValue[card->imageIndex];
    EXPECT_EQ(card->poker->Get<engine::UIImage>()->sprite, level.puzzle->pockerImages[card->imageIndex]);
    slots.push_back(copy->Get<engine::UIRect>()->ScreenRect(nullptr));
    float x, y;
    ASSERT_TRUE(level.app->ScreenCentre(copy->Path(), x, y));
    // A slot whose centre lay under the level UI could never be turned, since the puzzle refuses
    // clicks there.
    EXPECT_FALSE(game::LevelUIManager::IsPointerOverLevelUI({x, y})) << copy->Name();
  }
  EXPECT_EQ(perValue.size(), 8u);
  for (auto& [value, count] : perValue) EXPECT_EQ(count, 2) << "value " << value;
  // The layout gives each card its own slot.
  for (size_t i = 0; i < slots.size(); ++i)
    for (size_t j = i + 1; j < slots.size(); ++j) {
      // Two slots are apart when one ends before the other begins on either axis. Shared edges are
      // allowed: 0 to 100 beside 100 to 200 passes.
      bool apart = slots[i].XMax() <= slots[j].x || slots[j].XMax() <= slots[i].x || slots[i].YMax() <= slots[j].y ||
                   slots[j].YMax() <= slots[i].y;
      EXPECT_TRUE(apart) << "slots " << i + 1 << " and " << j + 1;
    }
}

TEST(PokerToWin, AMismatchKeepsClicksOutFor116SecondsFromTheSecondClick) {
  constexpr double Dt = 0.001;  // fine frames, so the time is measured to the millisecond
  Level level(Dt);
  ASSERT_TRUE(level.Open());
  Card a, b, c;
  level.Pick(a, b, c);
  ASSERT_TRUE(a && b && c);
  level.Click(a);
  // Longer than the 0.22 s a turn takes, so the first card is fully open before the second click.
  level.app->Seconds(0.3);
  ASSERT_TRUE(a->poker->IsShown());
  // Starts after the first click, so the only flip it holds before the mismatch is over is that of
  // b.
  leveltest::TraceLog trace;
  level.Click(b);
  int64_t clicked = engine::Time::FrameCount();
  EXPECT_EQ(trace.Count("sound", "card_flip.wav"), 1);
  auto seconds = [&] { return (engine::Time::FrameCount() - clicked) * Dt; };
  // Comparing from the moment the second card is face up, 0.22 s after its click.
  ASSERT_TRUE(level.app->FramesUntil([&] { return level.puzzle->IsChecking(); }, 400));
  EXPECT_NEAR(seconds(), 0.22, 0.005);
  EXPECT_TRUE(b->poker->IsShown());
  // A click shortly before the end is refused: no sound, no turn.
  level.app->Seconds(1.12 - seconds());
  // This click comes at 1.12 s, some 0.04 s before the board opens again, when the two cards have
  // been compared for about 0.9 s.
  level.Click(c);
  EXPECT_TRUE(FaceDown(c));
  EXPECT_EQ(trace.Count("sound"), 1);
  ASSERT_TRUE(level.app->FramesUntil([&] { return !level.puzzle->IsChecking(); }, 400));
  EXPECT_NEAR(seconds(), 1.16, 0.01);
  // Both backs must already be at full width when IsChecking() turns false, so the board never
  // takes clicks while the mismatched cards still move.
  EXPECT_TRUE(FaceDown(a));
  EXPECT_TRUE(FaceDown(b));
  EXPECT_EQ(trace.Count("sound"), 1);  // a mismatch has no sound of its own
  // The same card that was refused now turns, which shows that the time was the reason and not the
  // card.
  level.Click(c);
  EXPECT_EQ(trace.Count("sound", "card_flip.wav"), 2);
  EXPECT_TRUE(c->isOpened);
}

TEST(PokerToWin, AThirdCardOrASecondClickOnATurningCardIsRefused) {
  Level level;
  ASSERT_TRUE(level.Open());
  Card a, b, c;
  level.Pick(a, b, c);
  leveltest::TraceLog trace;
  level.Click(a);
  level.Click(a);  // within its turn
  EXPECT_EQ(trace.Count("sound", "card_flip.wav"), 1);
  level.app->Seconds(0.3);
  level.Click(b);
  // The second card is still turning: the comparison has not begun, yet a third card stays out.
  ASSERT_FALSE(level.puzzle->IsChecking());
  level.Click(c);
  EXPECT_TRUE(FaceDown(c));
  EXPECT_EQ(trace.Count("sound", "card_flip.wav"), 2);
  // And while the two are compared.
  ASSERT_TRUE(level.app->FramesUntil([&] { return level.puzzle->IsChecking(); }, 30));
  level.Click(c);
  EXPECT_TRUE(FaceDown(c));
  ASSERT_TRUE(level.app->FramesUntil([&] { return !level.puzzle->IsChecking(); }, 120));
  EXPECT_TRUE(FaceDown(a));
  EXPECT_TRUE(FaceDown(b));
  EXPECT_TRUE(FaceDown(c));
  EXPECT_EQ(trace.Count("sound", "card_flip.wav"), 2);
  // A fresh pair forms as usual: c then its partner.
  level.Click(c);
  level.app->Seconds(0.3);
  level.Click(level.PartnerOf(c));
  // Covers the partner's 0.22 s turn and the vanishing of the pair.
  level.app->Seconds(0.8);
  EXPECT_TRUE(c->isMatched);
  // Counts cards, not pairs, so one pair gives 2.
  EXPECT_EQ(level.puzzle->HiddenCount(), 2);
}

TEST(PokerToWin, AClickOverTheLevelUIIsRefused) {
  Level level;
  ASSERT_TRUE(level.Open());
  // The back panel's full-screen blocker laid under the cards: they still get the click, and
  // the level UI is hit beneath them.
  level.app->Find("LevelUI")->Get<engine::UICanvas>()->drawOrder = -1;
  level.app->Find("LevelUI/BackPanel")->SetShown(true);
  level.app->Frame();
  leveltest::TraceLog trace;
  const Card& card = level.Cards()[5];
  level.Click(card);
  EXPECT_TRUE(FaceDown(card));
  EXPECT_EQ(trace.Count("sound"), 0);
  // Only the panel goes; the level UI still lies under the cards. That the same card now turns
  // shows the panel was what kept the click out.
  level.app->Find("LevelUI/BackPanel")->SetShown(false);
  level.app->Frame();
  level.Click(card);
  EXPECT_TRUE(card->isOpened);
  EXPECT_EQ(trace.Count("sound", "card_flip.wav"), 1);
}

TEST(PokerToWin, TheEighthPairWinsOnceAndLaterClicksDoNothing) {
  Level level;
  ASSERT_TRUE(level.Open());
  engine::Log::Capture log;
  leveltest::TraceLog trace;
  std::vector<engine::Vec3> slots;
  for (auto& k : level.Cards()) slots.push_back(k->bg->Parent()->GetTransform().Position());
  int pairs = 0;
  for (const Card& card : level.Cards()) {
    // Already found as the partner of an earlier card, so the 16 cards give eight rounds.
    if (card->isMatched) continue;
    // Asked before each pair, the eighth included, so a win after seven pairs or fewer fails here.
    EXPECT_FALSE(level.puzzle->IsWon());
    Card partner = level.PartnerOf(card);
    level.Click(card);
    level.app->Seconds(0.3);
    level.Click(partner);
    level.app->Seconds(0.8);
    ++pairs;
    ASSERT_TRUE(card->isMatched && partner->isMatched);
    // Found cards vanish and leave their slots empty; the copies stay where they were.
    EXPECT_FALSE(card->poker->IsShown() || card->bg->IsShown());
    EXPECT_TRUE(card->bg->Parent()->IsShown());
    EXPECT_EQ(level.puzzle->HiddenCount(), 2 * pairs);
    EXPECT_EQ(trace.Count("sound", "pair.wav"), pairs);
  }
  EXPECT_EQ(pairs, 8);
  EXPECT_TRUE(level.puzzle->IsWon());
  // The log line, the sound and the passed-level count are checked together: a win handled twice
  // would double the first two.
  EXPECT_EQ(log.Count(LogLevel::Info, "保存关卡"), 1);
  EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 10);
  for (size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(level.Cards()[i]->bg->Parent()->GetTransform().Position(), slots[i]);
  // Every slot is empty now; clicking them changes nothing.
  int before = trace.Count("sound");
  // The copies are still shown, so each tap lands on a real slot whose card is gone.
  for (const Card& card : level.Cards()) level.Click(card);
  level.app->Seconds(1.0);
  EXPECT_EQ(trace.Count("sound"), before);
  EXPECT_TRUE(Shown(*level.app, "LevelUI/WinPanel"));
}

TEST(PokerToWin, ABoardWithoutEnoughPicturesOrPartsIsNotBuilt) {
  struct Case {
    const char* name;
    int pictures;
    bool list, templ, parts;
    int cards;       // records built
    int copies;      // children named PockerItem_N afterwards
    int errorLines;  // error lines that begin with the class name
    const char* error;
  };
  // Seven pictures are one short of PairCount, so nothing is copied. In the last row the copies
  // are made before their parts are looked for, which leaves 16 copies and 16 errors but no
  // record.
  const Case cases[] = {
      {"seven pictures", 7, true, true, true, 0, 0, 1, "PokerToWin"},
      {"eight pictures", 8, true, true, true, 16, 16, 0, ""},
      {"nine pictures", 9, true, true, true, 16, 16, 0, ""},
      {"no list", 8, false, true, true, 0, 0, 1, "PokerToWin"},
      {"no template", 8, true, false, true, 0, 0, 1, "PokerToWin"},
      {"template without Poker and BG", 8, true, true, false, 0, 16, 16,
       "PokerToWin pockerItem must contain Poker and BG children."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    ASSERT_TRUE(level.Open());
    SceneObject* canvas = level.app->Find("Canvas");
    SceneObject* list = SceneObject::Create("OtherList", canvas);
    list->Add<engine::UIRect>()->extraSize = {100, 100};
    SceneObject* templ = SceneObject::Create("Card", list);
    templ->Add<engine::UIRect>();
    if (c.parts)
      for (const char* part : {"Poker", "BG"}) {
        SceneObject* o = SceneObject::Create(part, templ);
        o->Add<engine::UIRect>();
        o->Add<engine::UIImage>();
      }
    SceneObject* holder = SceneObject::Create("OtherPuzzle");
    // Hidden while its fields are filled, because the board is built when the holder is shown;
    // shown earlier, it would start without list, template or pictures.
    holder->SetShown(false);
    auto* other = holder->Add<PokerToWin>();
    if (c.list) other->pockerList = list;
    if (c.templ) other->pockerItem = templ;
    for (int i = 0; i < c.pictures; ++i)
      other->pockerImages.push_back(level.puzzle->pockerImages[i % PokerToWin::PairCount]);
    // The remainder gives the ninth entry picture 0 again. A sprite of its own is needed, or the
    // check below would fail on the cards that rightly show picture 0.
    if (c.pictures == 9) other->pockerImages.back() = engine::Sprite::Placeholder();
    // Opened just before the holder is shown, so lines logged while the level itself opened are
    // not counted.
    engine::Log::Capture log;
    holder->SetShown(true);
    level.app->Frame();
    EXPECT_EQ(static_cast<int>(other->Cards().size()), c.cards);
    int copies = 0;
    // rfind at position 0 tests for a prefix, and the result adds 0 or 1. The template is named
    // Card, so it is not counted.
    for (int i = 0; i < list->ChildCount(); ++i) copies += list->Child(i)->Name().rfind("PockerItem_", 0) == 0;
    EXPECT_EQ(copies, c.copies);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errorLines);
    // Both counts must agree, so an unexpected extra error fails the case even when the expected
    // ones are there.
    EXPECT_EQ(log.Count(LogLevel::Error, c.error), c.errorLines);
    if (c.parts && c.templ && c.list) {
      // When no board is built the template must stay shown, as with seven pictures; with eight it
      // is hidden.
      EXPECT_EQ(templ->IsShown(), c.cards == 0);  // hidden once copied
    }
    if (c.pictures > PokerToWin::PairCount) {
      for (auto& card : other->Cards())
        EXPECT_NE(card->poker->Get<engine::UIImage>()->sprite, other->pockerImages[PokerToWin::PairCount]);
    }
  }
}

}  // namespace
