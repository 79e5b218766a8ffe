#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// Level 19: count the ducks on the pond and enter the number on the keypad. A wrong number
/// shakes the display and clears it, and the next key counts at once; a digit past the
/// display's three, or enter on an empty display, shakes it with a soft sound. Leading zeros
/// do not matter ("012" is twelve).
class CountToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> press;
  std::shared_ptr<engine::SoundClip> right;
  std::shared_ptr<engine::SoundClip> wrong;
  /// A key that cannot go in: a digit on a full display, enter on an empty one.
  std::shared_ptr<engine::SoundClip> refuse;
  /// The keys 0 to 9 in that order, then the clear key and the enter key (each with a UIButton).
  std::vector<engine::Ref<engine::SceneObject>> digitKeys;
  engine::Ref<engine::SceneObject> clearKey;
  engine::Ref<engine::SceneObject> enterKey;
  /// The display: a UIText (and a UIMotion that shakes at a wrong number or a refused key).
  engine::Ref<engine::SceneObject> display;
  int32_t answer = 0;

  static constexpr size_t MaxDigits = 3;

  bool IsWon() const { return isWin; }
  const std::string& Entered() const { return entered; }

  /// The keys' handlers (public for the scene's buttons and the tests).
  void PressDigit(int32_t digit);
  void PressClear();
  void PressEnter();

 protected:
  void OnFirstFrame() override;

 private:
  bool TakesKeys() const;
  /// The digits as a number is written: without leading zeros ("0" for zeros only).
  static std::string Number(const std::string& digits);
  void Refuse();
  void ShowEntered();
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  std::string entered;
  bool isWin = false;
};

}  // namespace game
