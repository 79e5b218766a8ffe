#pragma once

namespace engine {
class Component;
}

namespace game {

/// The moment a solved puzzle shows itself whole before the win sequence: `seconds` of game time
/// from now, sets `won` and calls the level UI's win, once. It runs as a routine of `level`, so it
/// ends with the level's component; `won` must be a member of it.
void WinAfter(engine::Component& level, float seconds, bool& won);

}  // namespace game
