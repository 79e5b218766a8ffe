#include "game/share/manager/AudioManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/VibrationManager.h"

namespace game {

engine::Ref<AudioManager> AudioManager::_instance;
const engine::Ref<AudioManager>& AudioManager::Instance = AudioManager::_instance;

void AudioManager::Describe(engine::TypeInfo& type) {
  type.Field("uiClick", &AudioManager::uiClick)
      .Field("uiVolume", &AudioManager::uiVolume)
      .Method("PlayUIClick", &AudioManager::PlayUIClick);
}

// A manager that is already due for destruction, itself or through its owner, does not count as
// running, so a new one can take over from it.
void AudioManager::OnCreate() {
  // Every scene that can be started first carries a manager; the one already running wins.
  if (AudioManager* existing = _instance.Get();
      existing && existing != this && !existing->IsDestroyRequested() && !existing->Owner()->IsDestroyRequested()) {
    engine::SceneObject::Destroy(Owner());
    return;
  }
  _instance = this;
  Owner()->MarkPersistent();
  // Set up before Attach, which takes ownership; afterwards only the Ref is used to reach the
  // source.
  auto source = std::make_unique<engine::SoundSource>();
  source->positional = 0;
  source->playOnCreate = false;
  _uiAudio = static_cast<engine::SoundSource*>(Owner()->Attach(std::move(source)));
}

void AudioManager::PlayUIClick() { PlayCustomSound(uiClick); }

void AudioManager::PlayCustomSound(const std::shared_ptr<engine::SoundClip>& clip) {
  if (!SaveManager::IsSoundEnabled()) return;
  // With the effects' own switch off the tap is still felt: vibration is a setting of its own.
  if (clip && _uiAudio && SaveManager::IsEffectsEnabled()) _uiAudio->PlayOneShot(clip, uiVolume);
  VibrationManager::LightVibrate();
}

bool AudioManager::IsSoundEnabled() { return SaveManager::IsSoundEnabled(); }
void AudioManager::SetSoundEnabled(bool enabled) { SaveManager::SetSoundEnabled(enabled); }

}  // namespace game
