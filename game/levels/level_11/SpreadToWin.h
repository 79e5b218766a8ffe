#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/share/screens/DelayedWin.h"

namespace engine {
class UIButton;
}

namespace game {

/// Level 11: a tiny picture, too small to make out; spread it with two fingers (or turn the
/// mouse wheel up over it, or tap the zoom-in button: one finger is enough) until it is big
/// enough to see the little key hidden in it, then tap the key. Pinching (the wheel down, the
/// zoom-out button) makes it small again. Each step of growth gives a little sound and a buzz.
class SpreadToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  static constexpr float WheelStep = 1.25f;  ///< the picture grows by this for each notch up
  static constexpr float ButtonStep = 1.5f;  ///< and by this for each tap on the zoom-in button
  static constexpr float WinDelay = 0.6f;    ///< the key shines a moment before the win

  /// The picture, scaled about its centre; it holds the detail.
  engine::Ref<engine::SceneObject> picture;
  /// The hidden detail, a button inside the picture; its child "Shine" shows once it is found.
  engine::Ref<engine::SceneObject> detail;
  float startScale = 0.25f;
  float maxScale = 1.0f;
  /// From this scale on the detail is big enough to see and a tap on it counts.
  float revealScale = 0.85f;
  std::shared_ptr<engine::SoundClip> found;
  /// The buttons that grow and shrink the picture a step a tap.
  engine::Ref<engine::UIButton> zoomIn;
  engine::Ref<engine::UIButton> zoomOut;
  /// Played (with a buzz) for each step the picture grows or shrinks by.
  std::shared_ptr<engine::SoundClip> grow;

  float Scale() const { return scale; }
  bool IsRevealed() const { return scale >= revealScale; }
  bool IsFound() const { return win.Started(); }
  bool IsWon() const { return win.Won(); }
  /// Grows (or shrinks) the picture by `factor`, kept between the start and the largest scale;
  /// true when its size changed.
  bool Zoom(float factor);
  /// A tap on a zoom button: a step up or down, answered at once.
  void ZoomStep(bool in);
  /// A tap on the detail, as its button gives it: counts only once the picture is big enough.
  void TapDetail();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ReadPinch();
  void ReadWheel();
  void Apply();
  /// The steps of ButtonStep the picture has grown by since the start.
  int StepOf(float value) const;
  void Feedback();

  float scale = 0.25f;
  int step = 0;
  float pinchDistance = 0;  // between the first two fingers last frame, 0 when not pinching
  DelayedWin win;           // begun by the find
};

}  // namespace game
