#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// Level 19: count the ducks on the pond and enter the number on the keypad. A wrong number
/// shakes the display, clears it and rests the keypad for a moment.
class CountToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> press;
  std::shared_ptr<engine::SoundClip> right;
  std::shared_ptr<engine::SoundClip> wrong;
  /// The keys 0 to 9 in that order, then the clear key and the enter key (each with a UIButton).
  std::vector<engine::Ref<engine::SceneObject>> digitKeys;
  engine::Ref<engine::SceneObject> clearKey;
  engine::Ref<engine::SceneObject> enterKey;
  /// The display: a UIText (and a UIMotion that shakes at a wrong number).
  engine::Ref<engine::SceneObject> display;
  int32_t answer = 0;

  static constexpr size_t MaxDigits = 3;
  /// Seconds the keypad ignores keys after a wrong number.
  static constexpr float WrongPause = 1.0f;

  bool IsWon() const { return isWin; }
  const std::string& Entered() const { return entered; }
  bool IsResting() const { return restLeft > 0; }

  /// The keys' handlers (public for the scene's buttons and the tests).
  void PressDigit(int32_t digit);
  void PressClear();
  void PressEnter();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool TakesKeys() const;
  void ShowEntered();
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  std::string entered;
  float restLeft = 0;
  bool isWin = false;
};

}  // namespace game
