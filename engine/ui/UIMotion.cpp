#include "engine/ui/UIMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {
bool reducedMotion = false;
}  // namespace

void UIMotion::SetReduced(bool reduced) { reducedMotion = reduced; }
bool UIMotion::Reduced() { return reducedMotion; }

void UIMotion::Describe(TypeInfo& type) {
  type.Field("onShowHide", &UIMotion::onShowHide)
      .Field("scaleChildrenOnly", &UIMotion::scaleChildrenOnly)
      .Field("fadeOnly", &UIMotion::fadeOnly)
      .Field("appearDelay", &UIMotion::appearDelay);
}

float UIMotion::Duration(MotionKind kind) {
  switch (kind) {
    case MotionKind::Appear:
      return 0.22f;
    case MotionKind::Vanish:
      return 0.16f;
    case MotionKind::Pop:
      return 0.28f;
    case MotionKind::Shake:
      return 0.4f;
    case MotionKind::Dim:
      return 0.35f;
    default:
      return 0;
  }
}

void UIMotion::Play(MotionKind kind) {
  _kind = kind;
  _start = Time::GameTime();
}

float UIMotion::Progress() const {
  if (reducedMotion) return 1;
  float d = Duration(_kind);
  if (!(d > 0)) return 1;
  // An Appear's delay counts as its start: it is playing, unseen, while it waits.
  double delay = _kind == MotionKind::Appear ? std::max(0.0f, appearDelay) : 0.0f;
  return std::clamp(static_cast<float>((Time::GameTime() - _start - delay) / d), 0.0f, 1.0f);
}

MotionKind UIMotion::Playing() const { return _kind != MotionKind::None && Progress() < 1 ? _kind : MotionKind::None; }

bool UIMotion::ShowsAfterimage() const {
  MotionKind k = Playing();
  return k == MotionKind::Vanish || k == MotionKind::Pop;
}

MotionLook UIMotion::Look() const {
  MotionLook look;
  const float t = Progress();
  switch (Playing()) {
    case MotionKind::Appear:
      look.scale = 0.9f + 0.1f * Evaluate(Ease::OutBack, t);
      look.alpha = Evaluate(Ease::OutQuad, std::min(1.0f, t * 1.6f));
      break;
    case MotionKind::Vanish:
      look.scale = 1 - 0.06f * Evaluate(Ease::OutQuad, t);
      look.alpha = 1 - Evaluate(Ease::OutQuad, t);
      break;
    case MotionKind::Pop:
      look.scale = 1 + 0.35f * Evaluate(Ease::OutQuad, t);
      look.alpha = 1 - Evaluate(Ease::InQuad, t);
      break;
    case MotionKind::Shake: {
      // Four swings, each smaller than the one before.
      constexpr float Swings = 4, Reach = 9;
      look.offset.x = Reach * (1 - t) * std::sin(t * Swings * 2 * 3.14159265f);
      break;
    }
    case MotionKind::Dim:
      // Down to 40 % at once, back over the rest: the press is answered in its own frame.
      look.alpha = 0.4f + 0.6f * Evaluate(Ease::InQuad, t);
      break;
    default:
      break;
  }
  if (fadeOnly && (_kind == MotionKind::Appear || _kind == MotionKind::Vanish)) look.scale = 1;
  return look;
}

void UIMotion::OnShown() {
  if (onShowHide) Play(MotionKind::Appear);
}

void UIMotion::OnHidden() {
  // Only what was on screen fades out: a panel hidden before it was ever drawn just goes.
  if (onShowHide && _drawnFrame >= Time::FrameCount() - 1)
    Play(MotionKind::Vanish);
  else if (Playing() == MotionKind::Appear)
    Play(MotionKind::None);
}

}  // namespace engine
