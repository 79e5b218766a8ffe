/*
 * Declares the balloon level's component, its tuning values and the per-balloon state its steps
 * share. Scene references are public fields, from which creation builds one state per balloon and
 * looks up the colliders. The frame hook then works through those states, and a routine takes each
 * touched balloon from popping to removed. The camera shake keeps its handle, camera and rest
 * position here so that a new shake can undo an unfinished one.
 */
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace game {

/// Level 6: balloons float up the screen; drag the hand so its needle bursts them all.
class BalloonToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  /// One balloon.
  class BalloonState {
   public:
    engine::Ref<engine::SceneObject> balloon;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SceneObject> blast;
    float floatSpeed = 0;
    // Set when the burst starts and never cleared; it ends floating and further needle tests for
    // this balloon.
    bool popping = false;
    // Set only after the blast and the drop, at least 1.1 seconds after the burst begins, and it
    // is what the win check reads.
    bool removed = false;
  };

  engine::Ref<engine::SceneObject> hand;
  engine::Ref<engine::SceneObject> needle;
  std::shared_ptr<engine::SoundClip> popSound;
  std::vector<engine::Ref<engine::SceneObject>> gameObjects;

  static constexpr float MinFloatSpeed = 1.0f;
  static constexpr float MaxFloatSpeed = 1.5f;
  static constexpr float ScreenPadding = 0.8f;
  /// World units below the level bar over which a rising balloon fades out (drawing only).
  static constexpr float BarFadeDistance = 0.5f;
  static constexpr float BlastDuration = 0.1f;
  static constexpr float FallDuration = 1.0f;
  static constexpr float FallDistance = 4.0f;
  static constexpr float ScreenShakeDuration = 0.12f;
  static constexpr float ScreenShakeStrength = 0.04f;

  const std::vector<std::shared_ptr<BalloonState>>& BalloonStates() const { return balloonStates; }
  bool IsWon() const { return isWin; }
  bool IsDragging() const { return isDragging; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Slack in seconds for summed frame times: an elapsed 0.999995 already counts as the full 1.0.
  static constexpr float FallTimeTolerance = 1e-5f;

  void BuildBalloonStates();
  void MoveBalloons();
  void HandleInput();
  void BeginDrag(engine::Vec3 pointerWorldPosition);
  void DragHand(engine::Vec3 pointerWorldPosition);
  void CheckNeedleTouches();
  // The state is passed by value, so the routine co-owns it across its waits.
  engine::Routine PopBalloon(std::shared_ptr<BalloonState> state);
  void PlayPopFeedback();
  void StartScreenShake();
  engine::Routine ShakeCamera(engine::Ref<engine::SceneObject> cameraObject);
  void CheckWin();
  void FadeNearTheBar();
  engine::Vec3 GetWorldPosition(engine::Vec2 screenPosition) const;
  float GetScreenTopY() const;
  float GetScreenBottomY() const;

  std::vector<std::shared_ptr<BalloonState>> balloonStates;
  std::set<const engine::SceneObject*> removedObjects;
  engine::Ref<engine::Collider> handCollider;
  engine::Ref<engine::Collider> needleCollider;
  // Hand position minus pointer position at the press. Dragging applies just x and y, so the hand
  // keeps its own z.
  engine::Vec3 dragOffset{0, 0, 0};
  bool isDragging = false;
  bool isWin = false;
  engine::RoutineHandle screenShakeCoroutine;
  engine::Ref<engine::SceneObject> shakenCamera;
  // Valid only once a shake has started; read together with shakenCamera when a running shake is
  // cut short.
  engine::Vec3 shakeRest{0, 0, 0};
};

}  // namespace game
