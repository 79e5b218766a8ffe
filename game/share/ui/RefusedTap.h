#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/ui/UIMotion.h"

namespace engine {
class SceneObject;
}

namespace game {

/// The answer to a tap that a level does not take (a covered trapdoor, a lamp while its tune
/// plays, a full display): what was tapped plays `motion` on its UIMotion (none: no motion), and
/// `clip` plays with a light vibration (only the vibration without an audio manager), in the
/// frame of the tap. So a refused tap is seen and heard at once and never looks like a lost one.
class RefusedTap {
 public:
  static void Answer(engine::SceneObject* tapped, engine::MotionKind motion,
                     const std::shared_ptr<engine::SoundClip>& clip);
};

}  // namespace game
