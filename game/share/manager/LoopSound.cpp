/*
 * Creates and drives looping sound sources that stay silent until Play is called with a clip while
 * sound is on.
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
  // The object owns the source after Attach; the caller gets a Ref to it.
  return static_cast<engine::SoundSource*>(owner->Attach(std::move(source)));
}

void LoopSound::Play(engine::SoundSource* source, const std::shared_ptr<engine::SoundClip>& clip) {
  if (!clip || !source || !SaveManager::IsSoundEnabled()) return;
  source->clip = clip;
  // A source that is already playing gets no second Play, so repeated calls are harmless to the
  // loop.
  if (!source->IsPlaying()) source->Play();
}

void LoopSound::Stop(engine::SoundSource* source) {
  if (source && source->IsPlaying()) source->Stop();
}

}  // namespace game
