#pragma once
#include <vector>

#include "bot/PlayerBot.h"

namespace e2e {

/// One level's part of the player bot, kept in the level's test folder
/// (tests/levels/level_N/XxxPlay.cpp defines `LevelPlay XxxPlay()`). The build finds every such
/// file in the level folders and lists it under the folder's number (LevelPlays.cpp.in).
struct LevelPlay {
  /// Solves the level on screen through the bot's hands, deciding from what the screen shows;
  /// true once the win animation starts. A failure may say why with `bot.Fail`.
  bool (*win)(PlayerBot& bot) = nullptr;
  /// The pointer its puzzle test plays it with; the whole game plays every level with both.
  Pointer pointer = Pointer::Touch;
  /// What the puzzle test checks on screen before the play and after the win; either may be empty.
  void (*before)(const SceneView&) = nullptr;
  void (*after)(const SceneView&) = nullptr;
  /// The level number, from its folder's name; set by the list.
  int level = 0;
};

/// The play of a level; null when its folder has none.
const LevelPlay* PlayOf(int level);
/// Every level's play, in level order.
const std::vector<LevelPlay>& LevelPlays();

}  // namespace e2e
