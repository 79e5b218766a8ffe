/*
 * Runs a level in which a can is dragged into a drop zone, falls, and wins by touching the bin.
 * The can's body is kinematic while it rests or is dragged and becomes dynamic only when released
 * inside the scope; released elsewhere, it returns to its starting pose. OnFrame therefore handles
 * input until the throw and afterwards only tests for contact with the bin. The win is reported a
 * second after contact by a routine.
 */
#include "game/levels/level_9/MoveToWin.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/share/core/CallService.h"
#include "game/share/core/PointerInput.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::BodyType;
using engine::Collider;
using engine::PhysicsBody;
using engine::SceneObject;
using engine::Vec3;

void MoveToWin::Describe(engine::TypeInfo& type) {
  type.Field("pickUp", &MoveToWin::pickUp)
      .Field("trow", &MoveToWin::trow)
      .Field("trashCan", &MoveToWin::trashCan)
      .Field("popCan", &MoveToWin::popCan)
      .Field("scope", &MoveToWin::scope);
}

void MoveToWin::OnCreate() {
  if (popCan) {
    popCanCollider = popCan->Get<Collider>();
    popCanRigidbody = popCan->Get<PhysicsBody>();
    // The throw needs a body, so one is added if the object has none. It is made kinematic at once
    // so that the can does not fall before it is thrown.
    if (!popCanRigidbody) popCanRigidbody = popCan->Add<PhysicsBody>();
    popCanRigidbody->SetBodyType(BodyType::Kinematic);
    popCanRigidbody->SetVelocity({0, 0});
    popCanRigidbody->SetAngularVelocity(0);
    // Saved before any drag can move the can; ResetPopCan returns to this pose.
    startPosition = popCan->GetTransform().Position();
    startRotation = popCan->GetTransform().Rotation();
  }
  if (trashCan) trashCanCollider = trashCan->Get<Collider>();
  if (scope) scopeCollider = scope->Get<Collider>();
}

void MoveToWin::OnFrame() {
  if (isWin || !popCan) return;
  // Once the can is thrown, input is no longer read, so it cannot be caught in the fall.
  if (isThrown)
    CheckTrashCanTouch();
  else
    HandleInput();
}

Vec3 MoveToWin::GetWorldPosition(engine::Vec2 screen) const {
  Vec3 p{0, 0, 0};
  if (popCan && PointerInput::ToWorldAtDepth(screen, popCan->GetTransform().Position().z, p)) return p;
  return {0, 0, 0};
}

void MoveToWin::HandleInput() {
  PointerInput pointer = PointerInput::Read();
  Vec3 w = GetWorldPosition(pointer.screenPosition);
  // Only the start of a drag is kept off the level UI; a drag in progress goes on over it.
  if (pointer.pressed && !LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition) && IsPointerOnPopCan(w))
    BeginDrag(w);
  if (!isDragging) return;
  if (pointer.held) DragPopCan(w);
  if (isDragging && pointer.released) EndDrag();
}

bool MoveToWin::IsPointerOnPopCan(Vec3 p) const { return popCanCollider && popCanCollider->Contains({p.x, p.y}); }

void MoveToWin::BeginDrag(Vec3 p) {
  isDragging = true;
  // Keeps the grabbed point under the pointer: a can at x = 4 grabbed at 3.8 stays 0.2 to the
  // right of it throughout the drag.
  dragOffset = popCan->GetTransform().Position() - p;
  SetPopCanKinematic();
  PlaySound(pickUp);
}

void MoveToWin::DragPopCan(Vec3 p) {
  float z = popCan->GetTransform().Position().z;
  popCan->GetTransform().SetPosition({p.x + dragOffset.x, p.y + dragOffset.y, z});
  // The scope test on release uses collider bounds, which have to follow the position just set.
  engine::PhysicsWorld::SyncNow();
}

void MoveToWin::EndDrag() {
  isDragging = false;
  if (IsPopCanInScope())
    ThrowPopCan();
  else
    ResetPopCan();
}

bool MoveToWin::Meet(const Collider* a, const Collider* b) {
  // A missing collider counts as no contact. Without a scope collider, for instance, each release
  // sends the can back.
  return a && b && Collider::BoundsIntersect(a->Bounds(), b->Bounds());
}

bool MoveToWin::IsPopCanInScope() const { return Meet(popCanCollider.Get(), scopeCollider.Get()); }

void MoveToWin::ThrowPopCan() {
  isThrown = true;
  if (!popCanRigidbody) return;
  // With sideways movement and rotation locked, the can drops straight down from where it was
  // released, and the cleared velocities make it start from rest.
  popCanRigidbody->SetLocks(PhysicsBody::LockX | PhysicsBody::LockRotation);
  popCanRigidbody->SetBodyType(BodyType::Dynamic);
  popCanRigidbody->SetVelocity({0, 0});
  popCanRigidbody->SetAngularVelocity(0);
}

void MoveToWin::ResetPopCan() {
  SetPopCanKinematic();
  popCan->GetTransform().SetPosition(startPosition);
  popCan->GetTransform().SetRotation(startRotation);
  engine::PhysicsWorld::SyncNow();
}

void MoveToWin::SetPopCanKinematic() {
  if (!popCanRigidbody) return;
  popCanRigidbody->SetBodyType(BodyType::Kinematic);
  // Takes off the locks that a throw sets, so the body is back in the state a drag expects.
  popCanRigidbody->ClearLocks();
  popCanRigidbody->SetVelocity({0, 0});
  popCanRigidbody->SetAngularVelocity(0);
}

void MoveToWin::CheckTrashCanTouch() {
  if (Meet(popCanCollider.Get(), trashCanCollider.Get())) Win();
}

void MoveToWin::Win() {
  if (isWin) return;
  // Set before the can is destroyed, so OnFrame stops looking at it and the sound and delay start
  // only once.
  isWin = true;
  PlaySound(trow);
  if (popCan) SceneObject::Destroy(popCan.Get());
  StartRoutine(WinDelay());
}

engine::Routine MoveToWin::WinDelay() {
  // Runs on this component, not on the can, which has been destroyed by now. The wait leaves a
  // second between the throw sound and the win.
  co_await engine::WaitSeconds(1.0f);
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

void MoveToWin::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip);
}

}  // namespace game
