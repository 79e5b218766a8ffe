#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

/// The game's looping sounds (home music, creak, press, cleaning, turning): a source of the
/// component's own object that does not play at creation, loops and is fully two-dimensional,
/// started only when it is heard (sound on, and the music's or the effects' own switch on) and
/// not already playing.
class LoopSound {
 public:
  /// Adds the source to `owner`, set up before it is attached so that it never starts by itself.
  static engine::Ref<engine::SoundSource> AddSource(engine::SceneObject* owner,
                                                    std::shared_ptr<engine::SoundClip> clip);
  /// A level's loop, one of the effects: nothing without a clip or a source, or while effects
  /// are not heard.
  static void Play(engine::SoundSource* source, const std::shared_ptr<engine::SoundClip>& clip);
  /// The same for music.
  static void PlayMusic(engine::SoundSource* source, const std::shared_ptr<engine::SoundClip>& clip);
  static void Stop(engine::SoundSource* source);
};

}  // namespace game
