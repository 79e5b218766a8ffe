#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/ViewLayout.h"

namespace engine {

/// What the SDL seam carries from one frame's events to the next.
struct SdlSeamState {
  struct Finger {
    int64_t sdlId;
    int slot;   ///< the engine's touch id: the lowest free number when it went down
    Vec2 last;  ///< view point, for the cancel on going to the background
  };
  std::vector<Finger> fingers;
  bool visible = true;  ///< as last reported: Background / Foreground
};

/// The one place where SDL's events become the engine's: one frame's batch in, positions mapped
/// through `layout` (the letterbox, high-DPI), finger slots and the window's visibility carried
/// in `state`. Touches and the mouse stay apart (SDL's emulated ones are dropped); only the
/// visibility at the end of the batch counts, and going to the background cancels every touch.
/// It calls nothing of SDL's but the key-name table, so tests hand it events made by hand.
/// `exposed` is set when the window needs its picture drawn again.
void TranslateSdlEvents(const SDL_Event* events, size_t count, const ViewLayout& layout, SdlSeamState& state,
                        std::vector<InputEvent>& out, bool& exposed);

}  // namespace engine
