#pragma once

namespace game {

/// Registers every game component type: the shared ones listed in GameTypes.cpp, then each
/// level folder's (RegisterLevelTypes).
void RegisterGameTypes();

}  // namespace game
