/*
 * Runs a puzzle of boards held by locks: a lock held long enough turns loose and drops, its board
 * follows, and enough loose locks win the level. OnCreate builds one LockState per usable board,
 * and all later steps work on those states. Per frame, input picks or drops holdingState, the hold
 * then advances, and last the fallen pieces are given their sounds. With the hold assist on, a tap
 * latches the hold and it goes on without the pointer being down.
 */
#include "game/levels/level_5/LockToWin.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/share/core/CallService.h"
#include "game/share/core/PointerInput.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/LoopSound.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/VibrationManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::BodyType;
using engine::Camera;
using engine::SceneObject;
using engine::Vec3;

// The name "Win" registered here is the one CheckAllUnlocked passes to CancelCall and CallLater,
// so a new name has to be changed in all of these places.
void LockToWin::Describe(engine::TypeInfo& type) {
  type.Field("gameObjects", &LockToWin::gameObjects)
      .Field("turningSound", &LockToWin::turningSound)
      .Field("woodSound", &LockToWin::woodSound)
      .Field("screwSound", &LockToWin::screwSound)
      .Method("Win", &LockToWin::Win);
}

void LockToWin::OnCreate() {
  BuildLockStates();
  turningAudioSource = LoopSound::AddSource(Owner(), turningSound);
}

// Boards that are missing, or have no child called "lock" or no collider on it, get no state and
// take no part. Starting from an empty list lets this be run again without doubling the states.
void LockToWin::BuildLockStates() {
  lockStates.clear();
  for (auto& entry : gameObjects) {
    SceneObject* wood = entry.Get();
    if (!wood) continue;
    SceneObject* lock = wood->FindChild("lock");
    if (!lock) continue;
    auto state = std::make_shared<LockState>();
    state->wood = wood;
    state->lockTransform = lock;
    state->lockCollider = lock->Get<engine::Collider>();
    state->woodRigidbody = wood->Get<engine::PhysicsBody>();
    state->lockRigidbody = lock->Get<engine::PhysicsBody>();
    // The collider is what a press is tested against, so without one the lock could never be
    // opened. This comes before the bodies are touched, which leaves a skipped board's physics as
    // it was.
    if (!state->lockCollider) continue;
    for (auto* body : {state->woodRigidbody.Get(), state->lockRigidbody.Get()})
      if (body) {
        // Kinematic bodies ignore gravity, so board and lock hang still until Unlock makes them
        // dynamic.
        body->SetBodyType(BodyType::Kinematic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
      }
    lockStates.push_back(state);
  }
}

void LockToWin::OnFrame() {
  if (isWin) return;
  // Input goes before the hold: a new press counts this frame's time at once, and a release ends
  // the hold before more time is added.
  HandleInput();
  UpdateHoldingLock();
  CheckFallenObjects();
}

Vec3 LockToWin::GetWorldPosition(engine::Vec2 screen) const {
  // The boards and their locks lie on the plane z = 0.
  Vec3 p;
  return PointerInput::ToWorldAtDepth(screen, 0, p) ? p : Vec3{0, 0, 0};
}

void LockToWin::HandleInput() {
  PointerInput pointer = PointerInput::Read();
  Vec3 world = GetWorldPosition(pointer.screenPosition);
  if (assist.Latched()) {
    // The next tap anywhere ends the hold; one on another lock holds that one instead.
    if (!pointer.pressed) return;
    // Copied first, because EndHold clears holdingState and the test below needs to know which
    // lock it was. A tap on that same lock therefore just lets go.
    std::shared_ptr<LockState> held = holdingState;
    EndHold();
    if (!LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition) && GetLockAtPosition(world) != held)
      TryBeginHold(world);
    return;
  }
  if (pointer.pressed) {
    // A mouse press over the level UI also skips this frame's release test.
    if (LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition)) return;
    TryBeginHold(world);
  }
  // TryBeginHold may have latched in this very frame; without the second test, a press and release
  // within one frame would end the hold it had just begun.
  if (pointer.released && !assist.Latched()) EndHold();
}

// The time gathered is dropped, so a lock let go early starts again from 0. Releases with nothing
// held come through here as well.
void LockToWin::EndHold() {
  assist.Unlatch();
  holdingState = nullptr;
  holdingTime = 0;
  StopTurningSound();
}

std::shared_ptr<LockToWin::LockState> LockToWin::GetLockAtPosition(Vec3 p) const {
  // Opened locks are passed over, so they cannot be held again; where two overlap, the earlier in
  // the list is taken.
  for (auto& state : lockStates)
    if (!state->unlocked && state->lockCollider && state->lockCollider->Contains({p.x, p.y})) return state;
  return nullptr;
}

void LockToWin::TryBeginHold(Vec3 p) {
  auto state = GetLockAtPosition(p);
  if (!state) return;
  holdingState = state;
  holdingTime = 0;
  // Zero lies in the past, so the first vibration comes with the first frame of the hold.
  nextTurningVibrateTime = 0;
  PlayTurningSound();
  if (HoldAssist::Enabled()) assist.Latch();
}

void LockToWin::UpdateHoldingLock() {
  if (!holdingState) return;
  if (holdingState->unlocked) {
    EndHold();
    return;
  }
  float dt = engine::Time::FrameTime();
  if (holdingState->lockTransform) holdingState->lockTransform->GetTransform().RotateZ(RotateSpeed * dt);
  holdingTime += dt;
  VibrateWhileTurning();
  // Float sums of frame times: a second of frames must open the lock in its last frame.
  if (holdingTime + 1e-5f >= UnlockHoldTime) {
    // Unlock must come first: EndHold sets holdingState to null, and there would be nothing left
    // to open.
    Unlock(*holdingState);
    EndHold();
  }
}

void LockToWin::VibrateWhileTurning() {
  float now = static_cast<float>(engine::Time::GameTime());
  if (now < nextTurningVibrateTime) return;
  // Counted from now and not from the time that was due, so after one long frame there is a single
  // vibration and no burst to catch up.
  nextTurningVibrateTime = now + TurningVibrateInterval;
  VibrationManager::LightVibrate();
}

void LockToWin::Unlock(LockState& state) {
  state.unlocked = true;
  // Callers pass locks that are still closed, so each one is counted once.
  unlockedCount += 1;
  // Taken off the board before its body is let loose, since as a child it would also be carried
  // along by the board's own movement.
  DetachLock(state);
  if (state.lockRigidbody) state.lockRigidbody->SetBodyType(BodyType::Dynamic);
  if (state.woodRigidbody) StartRoutine(SetWoodDynamicDelay(state.woodRigidbody));
  CheckAllUnlocked();
}

void LockToWin::DetachLock(LockState& state) {
  if (state.lockTransform && state.wood) state.lockTransform->SetParent(state.wood->Parent(), true);
}

// The Ref is taken by value, so the routine keeps its own copy while it waits; a reference could
// outlive what it points to. It is tested after the wait because the body may be gone by then.
engine::Routine LockToWin::SetWoodDynamicDelay(engine::Ref<engine::PhysicsBody> woodRigidbody) {
  co_await engine::WaitSeconds(0.5f);
  if (woodRigidbody) woodRigidbody->SetBodyType(BodyType::Dynamic);
}

void LockToWin::CheckAllUnlocked() {
  // Measured against a set number and not the size of lockStates, so that many usable boards must
  // be in the scene.
  if (unlockedCount < RequiredUnlockCount) return;
  // A further lock opened within the second replaces the pending call, which leaves one win
  // waiting and starts its second anew.
  CancelCall("Win");
  CallLater("Win", 1.0f);
}

float LockToWin::GetBottomY() const {
  Camera* camera = Camera::Main();
  if (!camera) return -10;
  // View point (0, 0) is the lower left corner, taken at the camera's distance from z = 0. With
  // that edge at y = -5 and an offset of 1, the result would be -6, so a piece is out of view
  // before its sound plays.
  return camera->ViewToWorld({0, 0, std::abs(camera->GetTransform().Position().z)}).y - FallBottomOffset;
}

void LockToWin::CheckFallenObjects() {
  float bottom = GetBottomY();
  for (auto& state : lockStates) {
    if (!state->unlocked) continue;
    // The flag makes the sound play once, although the piece stays below the line in all later
    // frames. Lock and board have a flag each, as they fall at different times.
    if (!state->screwSoundPlayed && state->lockTransform &&
        state->lockTransform->GetTransform().Position().y <= bottom) {
      state->screwSoundPlayed = true;
      PlayOneShot(screwSound);
    }
    if (!state->woodSoundPlayed && state->wood && state->wood->GetTransform().Position().y <= bottom) {
      state->woodSoundPlayed = true;
      PlayOneShot(woodSound);
    }
  }
}

void LockToWin::ClampUnlockedLocksInScreen() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  float distance = std::abs(camera->GetTransform().Position().z);
  Vec3 min = camera->ViewToWorld({0, 0, distance});
  Vec3 max = camera->ViewToWorld({1, 1, distance});
  auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  for (auto& state : lockStates) {
    if (!state->unlocked || !state->lockTransform || !state->lockCollider) continue;
    engine::Bounds3 box = state->lockCollider->Bounds();
    Vec3 c = box.center, e = box.extents;
    float x = clamp(c.x, min.x + e.x, max.x - e.x);
    float y = clamp(c.y, min.y + e.y, max.y - e.y);
    Vec3 d{x - c.x, y - c.y, 0};
    if (d.x * d.x + d.y * d.y <= 0) continue;
    state->lockTransform->GetTransform().Translate(d);
    if (state->lockRigidbody) {
      state->lockRigidbody->SetVelocity({0, 0});
      state->lockRigidbody->SetAngularVelocity(0);
    }
    if (c.y < min.y + e.y && !state->screwSoundPlayed) {
      state->screwSoundPlayed = true;
      PlayOneShot(screwSound);
    }
  }
}

void LockToWin::PlayOneShot(const std::shared_ptr<engine::SoundClip>& clip) {
  // When the call reports false, a light vibration takes the place of the sound.
  if (!CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip)) VibrationManager::LightVibrate();
}

void LockToWin::PlayTurningSound() { LoopSound::Play(turningAudioSource.Get(), turningSound); }

void LockToWin::StopTurningSound() { LoopSound::Stop(turningAudioSource.Get()); }

void LockToWin::Win() {
  // A repeated call stops here, so the level UI is told once. The flag also ends the work in
  // OnFrame.
  if (isWin) return;
  isWin = true;
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

}  // namespace game
