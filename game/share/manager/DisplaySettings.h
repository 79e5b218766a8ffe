#pragma once

namespace game {

/// Hands the stored text size and reduced motion to the engine, which draws every text and
/// motion by them. Called as the game starts and whenever the player changes either.
class DisplaySettings {
 public:
  DisplaySettings() = delete;
  static void Apply();
};

}  // namespace game
