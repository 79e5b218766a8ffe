/*
 * Builds looping sound sources and starts them through one shared Start, to which Play and
 * PlayMusic each pass whether the player's switches let that kind of sound be heard.
 */
#include "game/share/manager/LoopSound.h"

#include "engine/core/SceneObject.h"
#include "game/share/manager/SaveManager.h"

namespace game {

engine::Ref<engine::SoundSource> LoopSound::AddSource(engine::SceneObject* owner,
                                                      std::shared_ptr<engine::SoundClip> clip) {
  auto source = std::make_unique<engine::SoundSource>();
  source->playOnCreate = false;
  source->loop = true;
  source->positional = 0.0f;
  source->clip = std::move(clip);
  return static_cast<engine::SoundSource*>(owner->Attach(std::move(source)));
}

namespace {
void Start(engine::SoundSource* source, const std::shared_ptr<engine::SoundClip>& clip, bool heard) {
  // The switches count at this moment only: a loop already playing when one goes off needs a call
  // to Stop.
  if (!clip || !source || !heard) return;
  source->clip = clip;
  // Repeated calls leave a playing loop running instead of starting it again.
  if (!source->IsPlaying()) source->Play();
}
}  // namespace

void LoopSound::Play(engine::SoundSource* source, const std::shared_ptr<engine::SoundClip>& clip) {
  Start(source, clip, SaveManager::PlaysEffects());
}

void LoopSound::PlayMusic(engine::SoundSource* source, const std::shared_ptr<engine::SoundClip>& clip) {
  Start(source, clip, SaveManager::PlaysMusic());
}

void LoopSound::Stop(engine::SoundSource* source) {
  if (source && source->IsPlaying()) source->Stop();
}

}  // namespace game
