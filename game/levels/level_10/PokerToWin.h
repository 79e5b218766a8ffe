/*
 * Holds the board's settings, the state of each card and the state of the comparison in progress.
 * Cards are shared pointers because the routines keep using them across several frames, while the
 * scene objects inside are held through Ref. The public getters expose the progress without
 * allowing changes to it.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace game {

/// Level 10: sixteen cards, eight pairs, dealt face down; find every pair.
class PokerToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  static constexpr int PairCount = 8;
  // Must stay twice PairCount: the board is dealt by indexing a list that holds each pair value
  // two times.
  static constexpr int TotalCount = 16;
  // Seconds for a whole turn; the back and the face get half each.
  static constexpr float FlipDuration = 0.22f;
  static constexpr float CompareDelay = 0.5f;

  /// One card on the board.
  class PokerCard {
   public:
    engine::Ref<engine::SceneObject> poker;  ///< the face
    engine::Ref<engine::SceneObject> bg;     ///< the back, with the button
    // Index into pockerImages; two cards with the same value form a pair.
    int32_t imageIndex = 0;
    // True from the start of the turn until the card is closed again or matched.
    bool isOpened = false;
    bool isMatched = false;
  };

  std::shared_ptr<engine::SoundClip> right;
  std::shared_ptr<engine::SoundClip> pokerClick;
  engine::Ref<engine::SceneObject> pockerList;
  engine::Ref<engine::SceneObject> pockerItem;
  std::vector<std::shared_ptr<engine::Sprite>> pockerImages;

  const std::vector<std::shared_ptr<PokerCard>>& Cards() const { return cards; }
  int32_t HiddenCount() const { return hiddenCount; }
  bool IsChecking() const { return isChecking; }
  bool IsWon() const { return isWin; }

  static void Shuffle(std::vector<int32_t>& list);

 protected:
  void OnFirstFrame() override { InitPockerList(); }

 private:
  void InitPockerList();
  void ClearGeneratedItems();
  std::shared_ptr<PokerCard> SetupCard(engine::SceneObject* item, int32_t imageIndex);
  void OnBgClick(const std::shared_ptr<PokerCard>& card);
  int OpenCardCount() const;
  engine::Routine OpenCard(std::shared_ptr<PokerCard> card);
  engine::Routine FlipBgOut(std::shared_ptr<PokerCard> card);
  engine::Routine CloseCard(std::shared_ptr<PokerCard> card);
  void HideMatchedCard(PokerCard& card);
  engine::Routine ScaleX(engine::Ref<engine::SceneObject> target, float from, float to, float duration);
  static void SetScaleX(engine::SceneObject* target, float x);
  void CheckWin();

  std::vector<std::shared_ptr<PokerCard>> cards;
  // The first card to finish turning, waiting for its partner; null between comparisons.
  std::shared_ptr<PokerCard> firstCard;
  std::shared_ptr<PokerCard> secondCard;
  int32_t hiddenCount = 0;
  // True from the moment the second card is up until both are hidden or closed.
  bool isChecking = false;
  bool isWin = false;
};

}  // namespace game
