/*
 * Holds the state of a level in which a cleaner is dragged over objects: whether it is in the
 * hand, what has been cleaned and whether the level is won. Other code reads these through getters
 * that cannot change them.
 */
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

/// Level 4: drag the cleaner over the stains; every stain it touches is wiped away.
class CleanToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  engine::Ref<engine::SceneObject> cleaner;
  std::shared_ptr<engine::SoundClip> cleanSound;
  std::vector<engine::Ref<engine::SceneObject>> gameObjects;

  bool IsWon() const { return isWin; }
  bool IsDragging() const { return isDragging; }
  // Returns the set itself and not a copy, so a caller sees later changes and must not keep the
  // reference longer than this component lives.
  const std::set<const engine::SceneObject*>& CleanedObjects() const { return cleanedObjects; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // The sound is stopped here too, so hiding the component in the middle of a drag does not leave
  // it playing.
  void OnHidden() override { StopCleanSound(); }

 private:
  void HandleInput();
  void BeginDrag(engine::Vec3 pointerWorldPosition);
  void DragCleaner(engine::Vec3 pointerWorldPosition);
  void EndDrag();
  void CheckCleanTargets();
  engine::Vec3 GetWorldPosition(engine::Vec2 screenPosition) const;
  void PlayCleanSound();
  void StopCleanSound();
  void CheckWin();

  // A set of addresses: an object put in twice still counts once. The plain pointers keep nothing
  // alive.
  std::set<const engine::SceneObject*> cleanedObjects;
  engine::Ref<engine::SoundSource> cleanAudioSource;
  engine::Ref<engine::Collider> cleanerCollider;
  engine::Vec3 dragOffset{0, 0, 0};
  bool isDragging = false;
  bool isWin = false;
};

}  // namespace game
