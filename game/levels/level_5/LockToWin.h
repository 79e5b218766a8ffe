/*
 * Holds the state of a level played on lock-and-board pairs: the list of pairs, the one being
 * held, how long it has been held and how many are open. Play is driven from the per-frame hook,
 * while the late-frame hook does nothing but clamp the unlocked locks to the screen. Hiding the
 * component stops the turning sound. The public accessors report progress and the held lock to
 * outside code.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/routine/Routine.h"
#include "game/share/screens/HoldAssist.h"

namespace game {

/// Level 5: hold each lock for a second until it comes loose; its board then falls away. With
/// hold assist on, a tap on a lock holds it until it opens or the next tap anywhere.
class LockToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  /// One usable lock and its board.
  class LockState {
   public:
    engine::Ref<engine::SceneObject> wood;
    engine::Ref<engine::SceneObject> lockTransform;
    engine::Ref<engine::Collider> lockCollider;
    engine::Ref<engine::PhysicsBody> woodRigidbody;
    engine::Ref<engine::PhysicsBody> lockRigidbody;
    // These flags belong to the single lock, so opening one lock or playing its sounds leaves the
    // flags of the others as they were.
    bool unlocked = false;
    bool screwSoundPlayed = false;
    bool woodSoundPlayed = false;
  };

  std::vector<engine::Ref<engine::SceneObject>> gameObjects;
  std::shared_ptr<engine::SoundClip> turningSound;
  std::shared_ptr<engine::SoundClip> woodSound;
  std::shared_ptr<engine::SoundClip> screwSound;

  // The const covers the vector and not its elements: a caller can't add or drop entries, but it
  // can still change a LockState through its pointer.
  const std::vector<std::shared_ptr<LockState>>& LockStates() const { return lockStates; }
  int32_t UnlockedCount() const { return unlockedCount; }
  bool IsWon() const { return isWin; }
  // A non-owning pointer, null while holdingState is empty; callers should not keep it beyond the
  // hold.
  const LockState* Holding() const { return holdingState.get(); }
  float HoldingTime() const { return holdingTime; }

  static constexpr float UnlockHoldTime = 1.0f;
  static constexpr float RotateSpeed = 360.0f;
  static constexpr float FallBottomOffset = 0.5f;
  static constexpr float TurningVibrateInterval = 0.15f;
  static constexpr int32_t RequiredUnlockCount = 5;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override { ClampUnlockedLocksInScreen(); }
  void OnHidden() override { StopTurningSound(); }

 private:
  void BuildLockStates();
  void HandleInput();
  void TryBeginHold(engine::Vec3 pointerWorldPosition);
  std::shared_ptr<LockState> GetLockAtPosition(engine::Vec3 worldPosition) const;
  void UpdateHoldingLock();
  void Unlock(LockState& state);
  void DetachLock(LockState& state);
  // Takes the reference by value, so the suspended routine has its own copy and doesn't depend on
  // the caller's variable.
  engine::Routine SetWoodDynamicDelay(engine::Ref<engine::PhysicsBody> woodRigidbody);
  void CheckAllUnlocked();
  void CheckFallenObjects();
  void ClampUnlockedLocksInScreen();
  float GetBottomY() const;
  engine::Vec3 GetWorldPosition(engine::Vec2 screenPosition) const;
  void PlayTurningSound();
  void StopTurningSound();
  void PlayOneShot(const std::shared_ptr<engine::SoundClip>& clip);
  void VibrateWhileTurning();
  void EndHold();
  void Win();

  std::vector<std::shared_ptr<LockState>> lockStates;
  HoldAssist assist;
  engine::Ref<engine::SoundSource> turningAudioSource;
  // Shares ownership, so the held state stays alive even if lockStates is cleared during the hold.
  std::shared_ptr<LockState> holdingState;
  float holdingTime = 0;
  float nextTurningVibrateTime = 0;
  int32_t unlockedCount = 0;
  bool isWin = false;
};

}  // namespace game
