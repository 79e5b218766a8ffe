#pragma once
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/share/screens/DelayedWin.h"

namespace game {

/// Level 14: a square of lanterns; a tap on one switches it and its four neighbours (on to
/// off, off to on). Light them all.
class ToggleToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  static constexpr float WinDelay = 0.5f;  ///< every lantern glows a moment before the win

  /// The lanterns row by row from the top left, `side` to a row, each a button.
  std::vector<engine::Ref<engine::SceneObject>> lanterns;
  int side = 5;
  /// Lanterns pressed, from all lit, to make the starting pattern.
  std::vector<int32_t> startPresses;
  std::shared_ptr<engine::Sprite> litSprite;
  std::shared_ptr<engine::Sprite> darkSprite;
  std::shared_ptr<engine::SoundClip> toggle;
  std::shared_ptr<engine::SoundClip> done;

  const std::vector<bool>& Lit() const { return lit; }
  bool AllLit() const;
  bool IsWon() const { return win.Won(); }
  /// Presses lantern `index` as a tap does.
  void Press(int index);

 protected:
  void OnFirstFrame() override;

 private:
  void Flip(int index);
  void Show(int index);

  std::vector<bool> lit;
  DelayedWin win;  // begun once solved
};

}  // namespace game
