#pragma once

namespace engine {

/// How a wobble (Tweens::Wobble) swings. There are no defaults: each caller says what it wants.
struct WobbleStyle {
  /// Swings per second; with the wobble's length, how many swings it makes (at least one).
  int swingsPerSecond;
  /// How far each swing may stray off its side, in degrees (0..180): the more a swing strays, the
  /// less of the wobble's degrees it reaches, and past 90 it lands on the other side.
  float stray;
  /// The swings shrink to nothing over the wobble.
  bool diesDown;
  /// Each swing draws its own stray; otherwise one stray, drawn at the start, serves every swing.
  bool strayEachSwing;
};

}  // namespace engine
