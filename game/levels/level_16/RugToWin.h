#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class UIRect;
}

namespace game {

/// Level 16: a rug lies over a trapdoor. Drag the rug aside along the floor, tap the trapdoor
/// once it is uncovered to open it (while the rug still holds it down a tap rattles it), and tap
/// the gem inside (a tap beside it in the hole wobbles it).
class RugToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> slide;
  std::shared_ptr<engine::SoundClip> open;
  /// The lid knocking in its frame: a tap on the trapdoor while the rug still covers it.
  std::shared_ptr<engine::SoundClip> rattle;
  /// A tap in the open trapdoor beside the gem (the gem wobbles on its UIMotion).
  std::shared_ptr<engine::SoundClip> beside;
  std::shared_ptr<engine::SoundClip> right;
  /// The rug: it slides sideways only, and its sides stay within the track's.
  engine::Ref<engine::SceneObject> rug;
  engine::Ref<engine::SceneObject> track;
  /// The closed trapdoor (with a UIMotion that rattles it), the open one (shown once opened) and
  /// the gem inside it.
  engine::Ref<engine::SceneObject> hatch;
  engine::Ref<engine::SceneObject> hatchOpen;
  engine::Ref<engine::SceneObject> gem;
  /// The rug raised over the closed trapdoor: a picture on the rug (which clips it), kept over
  /// the trapdoor while the rug slides, gone once the trapdoor is open. May be left out.
  engine::Ref<engine::SceneObject> bump;

  /// The share of the trapdoor the rug may still cover when it is tapped open.
  static constexpr float AllowedCover = 0.15f;
  /// How far, in screen pixels, a press may travel and still be a tap.
  static constexpr float TapSlop = 24.0f;

  bool IsWon() const { return isWin; }
  bool IsOpen() const { return isOpen; }
  bool IsDragging() const { return dragging; }
  /// The share of the trapdoor's box on screen that the rug's box covers (0 to 1).
  float CoveredShare() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void SlideRug(float pointerX);
  void KeepBumpOverHatch();
  void Tap(engine::Vec2 screen);
  static bool Under(const engine::SceneObject* o, engine::Vec2 screen);
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  engine::Vec2 pressedAt{0, 0};
  float rugXAtPress = 0;
  bool pressing = false;
  bool dragging = false;
  bool isOpen = false;
  bool isWin = false;
};

}  // namespace game
