#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeInfo;

/// The short motions a UIMotion plays.
enum class MotionKind {
  None,
  Appear,  ///< grows from a little smaller and fades in
  Vanish,  ///< drawn on after it was hidden, fading out and shrinking a little
  Pop,     ///< its own picture, though cleared, grows and fades out
  Shake,   ///< swings from side to side, settling
  Dim,     ///< drawn faint for a moment, then as before (a press that is not taken yet)
};

/// How an element is drawn at one moment: a scale about its rectangle's centre, an offset in
/// canvas units and an opacity.
struct MotionLook {
  /// About the rectangle's centre.
  float scale = 1;
  /// In canvas units.
  Vec2 offset{0, 0};
  /// Multiplied into every colour drawn.
  float alpha = 1;
};

/// Draw-only motion of a UI element and of everything drawn below it. Layout, hit tests and the
/// tree dump see the element where it is laid out and shown as it is: only its picture moves.
/// So a panel that opens or closes, or a picture that is cleared, changes its state exactly
/// when it does without one; Vanish and Pop draw the element on for a moment after it was
/// hidden or its own picture was turned off (an afterimage that takes no input).
class UIMotion : public Component {
 public:
  static void Describe(TypeInfo& type);

  /// Appear each time the element is shown, Vanish each time it is hidden after being drawn.
  bool onShowHide = false;
  /// Only fade the element's own picture (a panel's backdrop); what lies below it also scales.
  bool scaleChildrenOnly = false;
  /// Appear and Vanish only fade, without growing or shrinking (a bar along an edge).
  bool fadeOnly = false;
  /// Seconds an Appear waits, unseen, before it starts: a screen's parts come in one after
  /// another, and what waits is made ready in the frames before it shows.
  float appearDelay = 0;

  /// Starts a motion from its beginning (None stops the one playing).
  void Play(MotionKind kind);
  MotionKind Playing() const;
  /// The look now: the identity once the motion is over.
  MotionLook Look() const;
  /// Drawn although hidden or cleared: a Vanish or Pop is under way.
  bool ShowsAfterimage() const;

  /// Seconds each motion lasts.
  static float Duration(MotionKind kind);

  /// The player asked for less motion: every motion shows its end at once (nothing grows,
  /// shakes, fades or lingers), and so do a button's squash and the wash over a scene switch.
  /// Only pictures change; what is shown, when, and what takes input stay as they are.
  static void SetReduced(bool reduced);
  static bool Reduced();

  /// Called by the drawing pass each frame the element is drawn.
  void MarkDrawn(int64_t frame) { _drawnFrame = frame; }

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  float Progress() const;
  MotionKind _kind = MotionKind::None;
  double _start = 0;
  int64_t _drawnFrame = -2;
};

}  // namespace engine
