/*
 * Answers a tap in two independent halves: a null object, or one without a UIMotion, skips the
 * motion but still gets the sound.
 */
#include "game/share/ui/RefusedTap.h"

#include "engine/core/SceneObject.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/VibrationManager.h"

namespace game {

void RefusedTap::Answer(engine::SceneObject* tapped, engine::MotionKind motion,
                        const std::shared_ptr<engine::SoundClip>& clip) {
  if (auto* look = tapped ? tapped->Get<engine::UIMotion>() : nullptr) look->Play(motion);
  // Vibrates here only when CallService returns false.
  if (!CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip)) VibrationManager::LightVibrate();
}

}  // namespace game
