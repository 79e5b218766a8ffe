#pragma once

namespace engine {

/// The shape of a tween over its normalised time.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

/// The eased value of `t` in 0..1 (clamped): exactly 0 at 0 and 1 at 1. The Back and Elastic
/// eases leave 0..1 on the way (OutBack peaks at about 1.1).
float Evaluate(Ease ease, float t);

}  // namespace engine
