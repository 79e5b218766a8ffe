#pragma once

namespace game {

/// Registers every game component type (one explicit list; see GameTypes.cpp).
void RegisterGameTypes();

}  // namespace game
