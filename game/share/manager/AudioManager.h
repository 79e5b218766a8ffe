#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeInfo;
}

namespace game {

/// The game's one voice for interface sounds: button clicks and short custom sounds, each with
/// a light vibration, all obeying the player's sound setting. The first one created lives on
/// across scenes; any later one removes its own object at once.
class AudioManager : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> uiClick;  ///< may be empty: then a click only vibrates
  float uiVolume = 1.0f;
  engine::Ref<engine::SoundSource> _uiAudio;

  /// The audio manager in charge; absent before the first is created and after it is destroyed.
  /// Only the creation hook sets it.
  static const engine::Ref<AudioManager>& Instance;

  /// With sound on: plays uiClick once at uiVolume (when set) and vibrates lightly (when
  /// vibration is on). With sound off: nothing, not even the vibration.
  void PlayUIClick();
  /// As PlayUIClick, with `clip` in place of uiClick; no clip gives only the vibration.
  void PlayCustomSound(const std::shared_ptr<engine::SoundClip>& clip);

  static bool IsSoundEnabled();
  /// Stores the setting (and flushes the preference store).
  static void SetSoundEnabled(bool enabled);

 protected:
  void OnCreate() override;

 private:
  static engine::Ref<AudioManager> _instance;
};

}  // namespace game
