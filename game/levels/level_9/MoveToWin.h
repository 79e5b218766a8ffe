/*
 * Declares a drag puzzle component whose scene objects and sound clips are public fields, while
 * its colliders, physics body, start pose and progress flags stay private. Other code can read the
 * progress through const getters but cannot change it. The private steps work on a world position
 * that is passed in, so the screen point has to be converted first.
 */
#pragma once
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/routine/Routine.h"

namespace game {

/// Level 9: drag the can into the scope and let go: it drops into the trash can.
class MoveToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  // The clips are shared pointers, so the component keeps them alive; the scene objects below are
  // Refs, which can be empty and need a test before use.
  std::shared_ptr<engine::SoundClip> pickUp;
  std::shared_ptr<engine::SoundClip> trow;
  engine::Ref<engine::SceneObject> trashCan;
  engine::Ref<engine::SceneObject> popCan;
  engine::Ref<engine::SceneObject> scope;

  bool IsWon() const { return isWin; }
  bool IsThrown() const { return isThrown; }
  bool IsDragging() const { return isDragging; }
  engine::Vec3 StartPosition() const { return startPosition; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void HandleInput();
  bool IsPointerOnPopCan(engine::Vec3 pointerWorldPosition) const;
  void BeginDrag(engine::Vec3 pointerWorldPosition);
  void DragPopCan(engine::Vec3 pointerWorldPosition);
  void EndDrag();
  bool IsPopCanInScope() const;
  void ThrowPopCan();
  void ResetPopCan();
  void SetPopCanKinematic();
  void CheckTrashCanTouch();
  void Win();
  engine::Routine WinDelay();
  engine::Vec3 GetWorldPosition(engine::Vec2 screenPosition) const;
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);
  static bool Meet(const engine::Collider* a, const engine::Collider* b);

  engine::Ref<engine::Collider> popCanCollider;
  engine::Ref<engine::Collider> trashCanCollider;
  engine::Ref<engine::Collider> scopeCollider;
  engine::Ref<engine::PhysicsBody> popCanRigidbody;
  engine::Vec3 startPosition{0, 0, 0};
  engine::Quat startRotation{1, 0, 0, 0};
  engine::Vec3 dragOffset{0, 0, 0};
  // All three flags start false, so a new component reports no drag, no throw and no win.
  bool isDragging = false;
  bool isThrown = false;
  bool isWin = false;
};

}  // namespace game
