#pragma once

namespace game {

/// Registers the component types of every level folder by name. The build makes its list from
/// the folders (game/CMakeLists.txt, LevelTypes.cpp.in), so a new level needs no line in it.
void RegisterLevelTypes();

}  // namespace game
