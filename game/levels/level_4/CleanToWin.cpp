/*
 * Lets the player drag a cleaner and destroys each listed target whose bounds it meets. A press on
 * the cleaner starts the drag, a held pointer moves it and tests the targets, and a release ends
 * it. Touched targets go into cleanedObjects, which the win check reads. Winning during a drag
 * also ends that drag.
 */
#include "game/levels/level_4/CleanToWin.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/share/core/CallService.h"
#include "game/share/core/PointerInput.h"
#include "game/share/manager/LoopSound.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/Playfield.h"

namespace game {
using engine::Collider;
using engine::SceneObject;
using engine::Vec3;

void CleanToWin::Describe(engine::TypeInfo& type) {
  type.Field("cleaner", &CleanToWin::cleaner)
      .Field("cleanSound", &CleanToWin::cleanSound)
      .Field("gameObjects", &CleanToWin::gameObjects);
}

void CleanToWin::OnCreate() {
  // Looked up once here; without a cleaner or its collider OnFrame does nothing.
  if (cleaner) cleanerCollider = cleaner->Get<Collider>();
  cleanAudioSource = LoopSound::AddSource(Owner(), cleanSound);
}

void CleanToWin::OnFirstFrame() {
  cleanedObjects.clear();
  isDragging = false;
  isWin = false;
}

void CleanToWin::OnFrame() {
  if (isWin || !cleaner || !cleanerCollider) return;
  HandleInput();
}

Vec3 CleanToWin::GetWorldPosition(engine::Vec2 screen) const {
  Vec3 own = cleaner->GetTransform().Position();
  Vec3 p;
  return PointerInput::ToWorldAtDepth(screen, own.z, p) ? p : own;
}

void CleanToWin::HandleInput() {
  // The first touch, or the mouse when no touch is active; a press on the level UI grabs nothing.
  PointerInput pointer = PointerInput::Read();
  Vec3 p = GetWorldPosition(pointer.screenPosition);
  if (pointer.pressed && !LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition) &&
      cleanerCollider->Contains({p.x, p.y}))
    BeginDrag(p);
  if (!isDragging) return;
  if (pointer.held) DragCleaner(p);
  // DragCleaner can win the level and end the drag itself, so isDragging is read again to keep
  // EndDrag from running twice.
  if (isDragging && pointer.released) EndDrag();
}

void CleanToWin::BeginDrag(Vec3 p) {
  isDragging = true;
  // Keeps the grabbed point under the pointer: a cleaner at x 2 grabbed at 2.5 gives -0.5, so a
  // pointer at 4 puts it at 3.5.
  dragOffset = cleaner->GetTransform().Position() - p;
  PlayCleanSound();
}

void CleanToWin::DragCleaner(Vec3 p) {
  float z = cleaner->GetTransform().Position().z;
  cleaner->GetTransform().SetPosition({p.x + dragOffset.x, p.y + dragOffset.y, z});
  // The physics side has to take over the new position before CheckCleanTargets reads the bounds.
  engine::PhysicsWorld::SyncNow();
  CheckCleanTargets();
}

void CleanToWin::EndDrag() {
  isDragging = false;
  StopCleanSound();
  // Let go under the bar or off the playfield, the sponge comes back where it can be taken again.
  Playfield::BringInside(*cleaner, *cleanerCollider);
}

void CleanToWin::CheckCleanTargets() {
  for (auto& entry : gameObjects) {
    SceneObject* target = entry.Get();
    if (!target || cleanedObjects.count(target)) continue;
    auto* collider = target->Get<Collider>();
    if (!collider) continue;
    // Bounds are compared, not exact shapes, so two round objects can count as touching when only
    // the corners of their boxes meet.
    if (Collider::BoundsIntersect(cleanerCollider->Bounds(), collider->Bounds())) {
      // The record lets CheckWin count the target as clean at once, whether or not its destruction
      // has taken effect.
      cleanedObjects.insert(target);
      SceneObject::Destroy(target);
    }
  }
  CheckWin();
}

void CleanToWin::CheckWin() {
  if (isWin) return;
  for (auto& entry : gameObjects) {
    SceneObject* target = entry.Get();
    // A target already destroyed reads as absent and counts as clean.
    if (target && !target->IsDestroyRequested() && !cleanedObjects.count(target)) return;
  }
  isWin = true;
  if (isDragging) EndDrag();
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

void CleanToWin::PlayCleanSound() { LoopSound::Play(cleanAudioSource.Get(), cleanSound); }

void CleanToWin::StopCleanSound() { LoopSound::Stop(cleanAudioSource.Get()); }

}  // namespace game
