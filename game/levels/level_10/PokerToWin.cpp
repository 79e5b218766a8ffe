/*
 * Plays a game of finding pairs among face-down cards. InitPockerList deals a shuffled board of
 * copies of one template item, and SetupCard ties each copy's back to OnBgClick. An accepted tap
 * starts the OpenCard routine: the first card up waits in firstCard, and the second sets
 * isChecking, which refuses taps until the two are hidden as a match or turned back. Matches raise
 * hiddenCount, and CheckWin reports the win once it reaches TotalCount.
 */
#include "game/levels/level_10/PokerToWin.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::Log;
using engine::SceneObject;

void PokerToWin::Describe(engine::TypeInfo& type) {
  type.Field("right", &PokerToWin::right)
      .Field("pokerClick", &PokerToWin::pokerClick)
      .Field("pockerList", &PokerToWin::pockerList)
      .Field("pockerItem", &PokerToWin::pockerItem)
      .Field("pockerImages", &PokerToWin::pockerImages);
}

void PokerToWin::InitPockerList() {
  // One picture per pair is needed because SetupCard uses the dealt values, 0 to PairCount - 1, as
  // indexes into pockerImages without a check of its own.
  if (!pockerList || !pockerItem || static_cast<int>(pockerImages.size()) < PairCount) {
    Log::Error("PokerToWin needs pockerList, pockerItem and at least " + std::to_string(PairCount) +
               " pockerImages; the board is not built.");
    return;
  }
  ClearGeneratedItems();
  std::vector<int32_t> values;
  // Each picture index goes in twice, so the list holds 2 * PairCount values; the dealing loop
  // reads TotalCount of them, which must not be more.
  for (int32_t v = 0; v < PairCount; ++v) {
    values.push_back(v);
    values.push_back(v);
  }
  Shuffle(values);
  for (int index = 0; index < TotalCount; ++index) {
    SceneObject* copy = SceneObject::Copy(*pockerItem, pockerList.Get());
    // ClearGeneratedItems recognises dealt cards by this name prefix, so the two must change
    // together.
    copy->SetName("PockerItem_" + std::to_string(index + 1));
    copy->SetShown(true);
    if (auto card = SetupCard(copy, values[index])) cards.push_back(card);
  }
  // A template that sits in the list itself would look like one more card. The copies are shown
  // explicitly above, so dealing from an already hidden template works too.
  if (pockerItem->Parent() == pockerList.Get()) pockerItem->SetShown(false);
}

void PokerToWin::ClearGeneratedItems() {
  cards.clear();
  // Runs from the last child to the first, so a child leaving the list does not shift the ones
  // still to be visited. The template is spared even if its name has the prefix.
  for (int i = pockerList->ChildCount() - 1; i >= 0; --i) {
    SceneObject* child = pockerList->Child(i);
    if (child != pockerItem.Get() && child->Name().rfind("PockerItem_", 0) == 0) SceneObject::Destroy(child);
  }
}

void PokerToWin::Shuffle(std::vector<int32_t>& list) {
  // Fisher-Yates shuffle: place i swaps with a place from 0 to i, itself included. With four
  // values, i runs 3, 2, 1; place 0 needs no turn.
  for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
    int j = engine::Random::Int(0, i + 1);
    std::swap(list[i], list[j]);
  }
}

// Returns null when the copy lacks either side, and the caller then leaves it out of cards.
std::shared_ptr<PokerToWin::PokerCard> PokerToWin::SetupCard(SceneObject* item, int32_t imageIndex) {
  SceneObject* face = item->FindChild("Poker");
  SceneObject* back = item->FindChild("BG");
  if (!face || !back) {
    Log::Error("PokerToWin pockerItem must contain Poker and BG children.");
    return nullptr;
  }
  if (auto* image = face->Get<engine::UIImage>()) image->sprite = pockerImages[imageIndex];
  face->SetShown(false);
  back->SetShown(true);
  SetScaleX(face, 1);
  SetScaleX(back, 1);
  auto card = std::make_shared<PokerCard>();
  card->poker = face;
  card->bg = back;
  card->imageIndex = imageIndex;
  auto* button = back->Get<engine::UIButton>();
  if (!button) button = back->Add<engine::UIButton>();
  button->onTap.RemoveAdded();
  engine::Ref<PokerToWin> self(this);
  // The handler holds the card weakly, so it does not keep a card alive after cards is cleared;
  // lock() then gives null, which OnBgClick ignores.
  std::weak_ptr<PokerCard> weak = card;
  button->onTap.Add([self, weak] {
    if (self) self->OnBgClick(weak.lock());
  });
  return card;
}

// Matched cards do not count, since HideMatchedCard clears isOpened; a card turning back still
// counts until CloseCard ends.
int PokerToWin::OpenCardCount() const {
  int n = 0;
  for (auto& c : cards)
    if (c->isOpened) ++n;
  return n;
}

void PokerToWin::OnBgClick(const std::shared_ptr<PokerCard>& card) {
  if (!card || isWin || isChecking || card->isMatched || card->isOpened) return;
  if (LevelUIManager::IsPointerOverLevelUI()) return;
  // Two cards are already up or turning: a third stays out of the comparison.
  if (OpenCardCount() >= 2) return;
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, pokerClick);
  StartRoutine(OpenCard(card));
}

engine::Routine PokerToWin::OpenCard(std::shared_ptr<PokerCard> card) {
  // Set before the first wait, so that a card still turning refuses another tap and already counts
  // towards the limit of two.
  card->isOpened = true;
  co_await FlipBgOut(card);
  // Two flips may overlap, because isChecking is not set until a second card is fully up.
  // Whichever flip ends first fills firstCard.
  if (!firstCard) {
    firstCard = card;
    co_return;
  }
  secondCard = card;
  isChecking = true;
  co_await engine::WaitSeconds(CompareDelay);
  if (firstCard->imageIndex == secondCard->imageIndex) {
    CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, right);
    HideMatchedCard(*firstCard);
    HideMatchedCard(*secondCard);
    hiddenCount += 2;
    CheckWin();
  } else {
    // The cards turn back one after the other, about two FlipDurations in all, and isChecking
    // holds off taps throughout.
    co_await CloseCard(firstCard);
    co_await CloseCard(secondCard);
  }
  // Null in firstCard is how OpenCard knows that the next card up begins a new pair.
  firstCard = nullptr;
  secondCard = nullptr;
  isChecking = false;
}

// The back narrows to nothing, the sides swap while the width is zero, and the face widens, each
// half taking half of FlipDuration. The sides are tested again after the wait because their
// objects may be gone by then.
engine::Routine PokerToWin::FlipBgOut(std::shared_ptr<PokerCard> card) {
  co_await ScaleX(card->bg, 1, 0, FlipDuration * 0.5f);
  if (card->bg) card->bg->SetShown(false);
  if (card->poker) card->poker->SetShown(true);
  co_await ScaleX(card->poker, 0, 1, FlipDuration * 0.5f);
}

engine::Routine PokerToWin::CloseCard(std::shared_ptr<PokerCard> card) {
  co_await ScaleX(card->poker, 1, 0, FlipDuration * 0.5f);
  if (card->poker) card->poker->SetShown(false);
  if (card->bg) card->bg->SetShown(true);
  co_await ScaleX(card->bg, 0, 1, FlipDuration * 0.5f);
  // Cleared last, so the card cannot be opened again halfway through its turn.
  card->isOpened = false;
}

// Hides the two sides but leaves the item itself in the list.
void PokerToWin::HideMatchedCard(PokerCard& card) {
  card.isOpened = false;
  card.isMatched = true;
  if (card.poker) card.poker->SetShown(false);
  if (card.bg) card.bg->SetShown(false);
}

// A target that is gone ends the routine at once, so the caller's next steps still run.
engine::Routine PokerToWin::ScaleX(engine::Ref<SceneObject> target, float from, float to, float duration) {
  if (!target) co_return;
  SetScaleX(target.Get(), from);
  auto flip = engine::Tweens::ScaleAxisTo(target.Get(), engine::Axis::X, to, duration)->WithEase(engine::Ease::Linear);
  // Goes on in the frame after the tween's last step, as the card's next half or the comparison.
  while (flip->IsRunning()) co_await engine::NextFrame();
}

void PokerToWin::SetScaleX(SceneObject* target, float x) {
  if (!target) return;
  engine::Vec3 s = target->GetTransform().LocalScale();
  s.x = x;
  target->GetTransform().SetLocalScale(s);
}

void PokerToWin::CheckWin() {
  // isWin keeps the win from being reported twice.
  if (isWin || hiddenCount < TotalCount) return;
  isWin = true;
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

}  // namespace game
