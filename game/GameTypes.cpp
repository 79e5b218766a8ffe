#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // One line per game component type.
}

}  // namespace game
