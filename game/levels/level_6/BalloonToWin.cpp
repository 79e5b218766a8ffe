/*
 * Runs a level in which balloons rise and wrap round the screen while the player drags a hand with
 * a needle. Until the win, each frame moves the balloons, then the hand, then tests the needle
 * against the balloons and last sets their fade. An overlap starts a routine that shows the blast,
 * drops the balloon and destroys it. Its state stays in balloonStates, marked removed, and the
 * level is won once every state is marked so.
 */
#include "game/levels/level_6/BalloonToWin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRect.h"
#include "game/share/core/CallService.h"
#include "game/share/core/PointerInput.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/VibrationManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/Playfield.h"

namespace game {
using engine::Camera;
using engine::Collider;
using engine::SceneObject;
using engine::Vec3;

void BalloonToWin::Describe(engine::TypeInfo& type) {
  type.Field("hand", &BalloonToWin::hand)
      .Field("needle", &BalloonToWin::needle)
      .Field("popSound", &BalloonToWin::popSound)
      .Field("gameObjects", &BalloonToWin::gameObjects);
}

// An assigned needle wins; the child lookup is only a fallback. Colliders are fetched once here,
// so a hand or needle assigned later would not be picked up by the input and touch code.
void BalloonToWin::OnCreate() {
  if (hand) {
    handCollider = hand->Get<Collider>();
    if (!needle) needle = hand->FindChild("needle");
  }
  if (needle) needleCollider = needle->Get<Collider>();
  BuildBalloonStates();
}

void BalloonToWin::OnFirstFrame() {
  isDragging = false;
  isWin = false;
  removedObjects.clear();
}

void BalloonToWin::BuildBalloonStates() {
  balloonStates.clear();
  for (auto& entry : gameObjects) {
    SceneObject* balloon = entry.Get();
    // An empty entry gets no state, so it can't hold back the win, which waits for every state to
    // be removed.
    if (!balloon) continue;
    SceneObject* blast = balloon->FindChild("blast");
    if (blast) blast->SetShown(false);
    auto state = std::make_shared<BalloonState>();
    state->balloon = balloon;
    state->collider = balloon->Get<Collider>();
    state->spriteRenderer = balloon->Get<engine::SpriteRenderer>();
    state->blast = blast;
    state->floatSpeed = engine::Random::Float(MinFloatSpeed, MaxFloatSpeed);
    balloonStates.push_back(state);
  }
}

void BalloonToWin::OnFrame() {
  if (isWin) return;
  MoveBalloons();
  HandleInput();
  CheckNeedleTouches();
  FadeNearTheBar();
}

void BalloonToWin::FadeNearTheBar() {
  // Drawing only: a balloon fades out as it rises to the level bar and in again as it comes
  // back, so none is ever seen half hidden under the bar. Where it wraps stays as it was.
  Camera* camera = Camera::Main();
  LevelUIManager* ui = LevelUIManager::Instance.Get();
  SceneObject* bar = ui ? ui->buttonPanel.Get() : nullptr;
  auto* barRect = bar && bar->IsShownInTree() ? bar->Get<engine::UIRect>() : nullptr;
  if (!camera || !barRect) return;
  const float barScreenY = barRect->ScreenRect(barRect->PointerCamera()).y;
  for (auto& state : balloonStates) {
    if (!state->balloon || state->removed) continue;
    // Balloons may sit at different z, and under a perspective camera the bar's edge then falls at
    // a different world height for each, so depth and barY are worked out per balloon.
    const float depth = std::abs(camera->GetTransform().Position().z - state->balloon->GetTransform().Position().z);
    const float barY = camera->ScreenToWorld({0, barScreenY, depth}).y;
    float top = state->balloon->GetTransform().Position().y;
    Vec3 corners[4];
    // Any corner can be the highest on a rotated sprite, hence the maximum of all four. Without
    // corners the balloon's own position stands in as its top.
    if (state->spriteRenderer && state->spriteRenderer->WorldCorners(corners))
      top = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // With a fade distance of 0.5, a top 0.25 below the bar gives alpha 0.5; 0.5 or more below
    // gives 1, and level with the bar or above it gives 0.
    const float alpha = std::clamp((barY - top) / BarFadeDistance, 0.0f, 1.0f);
    if (state->spriteRenderer) state->spriteRenderer->color.a = alpha;
    // The string has a renderer of its own, so it needs the same alpha or it would stay visible
    // under a faded balloon.
    if (SceneObject* string = state->balloon->FindChild("String"))
      if (auto* drawn = string->Get<engine::SpriteRenderer>()) drawn->color.a = alpha;
  }
}

// View y runs from 0 at the bottom to 1 at the top. The camera's distance from z = 0 is used as
// depth, so the edge is measured on that plane; without a camera a fixed height is returned.
float BalloonToWin::GetScreenTopY() const {
  Camera* camera = Camera::Main();
  if (!camera) return 6;
  return camera->ViewToWorld({0, 1, std::abs(camera->GetTransform().Position().z)}).y;
}

float BalloonToWin::GetScreenBottomY() const {
  Camera* camera = Camera::Main();
  if (!camera) return -6;
  return camera->ViewToWorld({0, 0, std::abs(camera->GetTransform().Position().z)}).y;
}

void BalloonToWin::MoveBalloons() {
  float top = GetScreenTopY(), bottom = GetScreenBottomY();
  float dt = engine::Time::FrameTime();
  for (auto& state : balloonStates) {
    // A popping balloon is left alone because PopBalloon sets its position during the drop.
    if (!state->balloon || state->popping || state->removed) continue;
    engine::Transform& t = state->balloon->GetTransform();
    t.Translate({0, state->floatSpeed * dt, 0});
    Vec3 p = t.Position();
    // The padding lets a balloon leave the view before it jumps. With edges at 5 and -5, one
    // passing 5.8 reappears at -5.8 with the same x and a new speed.
    if (p.y > top + ScreenPadding) {
      t.SetPosition({p.x, bottom - ScreenPadding, p.z});
      state->floatSpeed = engine::Random::Float(MinFloatSpeed, MaxFloatSpeed);
    }
  }
}

Vec3 BalloonToWin::GetWorldPosition(engine::Vec2 screen) const {
  Vec3 p{0, 0, 0};
  if (hand && PointerInput::ToWorldAtDepth(screen, hand->GetTransform().Position().z, p)) return p;
  return {0, 0, 0};
}

void BalloonToWin::HandleInput() {
  if (!hand || !handCollider) return;
  PointerInput pointer = PointerInput::Read();
  Vec3 p = GetWorldPosition(pointer.screenPosition);
  // Only the press has to land on the hand and clear of the level UI; once dragging, the pointer
  // may leave the collider without dropping the hand.
  if (pointer.pressed && !LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition) &&
      handCollider->Contains({p.x, p.y}))
    BeginDrag(p);
  if (!isDragging) return;
  if (pointer.held) DragHand(p);
  if (pointer.released) {
    isDragging = false;
    // Let go under the bar or off the playfield, the hand comes back where it can be taken again.
    Playfield::BringInside(*hand, *handCollider);
  }
}

void BalloonToWin::BeginDrag(Vec3 p) {
  isDragging = true;
  // Keeps the grabbed point under the pointer. A hand at (2, 1) pressed at (2.3, 1.2) gives an
  // offset of (-0.3, -0.2), so a pointer at (3, 2) puts the hand at (2.7, 1.8).
  dragOffset = hand->GetTransform().Position() - p;
}

void BalloonToWin::DragHand(Vec3 p) {
  float z = hand->GetTransform().Position().z;
  hand->GetTransform().SetPosition({p.x + dragOffset.x, p.y + dragOffset.y, z});
  // CheckNeedleTouches reads collider bounds later in this same frame, so the move is passed to
  // physics now and not left for its next step.
  engine::PhysicsWorld::SyncNow();
}

void BalloonToWin::CheckNeedleTouches() {
  if (!needleCollider) return;
  for (auto& state : balloonStates) {
    if (!state->balloon || !state->collider || state->popping || state->removed) continue;
    // Compares bounding boxes, not exact shapes, so a needle close to a balloon's rounded edge can
    // already burst it.
    if (Collider::BoundsIntersect(needleCollider->Bounds(), state->collider->Bounds())) StartRoutine(PopBalloon(state));
  }
}

engine::Routine BalloonToWin::PopBalloon(std::shared_ptr<BalloonState> state) {
  state->popping = true;
  if (state->collider) state->collider->SetEnabled(false);
  if (state->spriteRenderer) state->spriteRenderer->SetEnabled(false);
  if (state->blast) state->blast->SetShown(true);
  PlayPopFeedback();
  co_await engine::WaitSeconds(BlastDuration);
  if (state->blast) state->blast->SetShown(false);
  if (state->balloon) {
    Vec3 start = state->balloon->GetTransform().Position();
    Vec3 end = start - Vec3(0, FallDistance, 0);
    float elapsed = 0, t = 0;
    while (t < 1.0f && state->balloon) {
      elapsed += engine::Time::FrameTime();
      // A second of float frame times sums to a hair under 1.0; that is the whole drop, not one
      // frame short of it.
      t = elapsed + FallTimeTolerance >= FallDuration ? 1.0f : std::clamp(elapsed / FallDuration, 0.0f, 1.0f);
      // Each position is computed from the start point, so step errors don't add up: 0.25 s in,
      // the balloon is 1 of its 4 units down, and t = 1 lands it exactly on the end.
      state->balloon->GetTransform().SetPosition(start + (end - start) * t);
      co_await engine::NextFrame();
    }
  }
  // Set outside the check below, so a balloon destroyed elsewhere during the drop still counts
  // towards the win.
  state->removed = true;
  if (state->balloon) {
    removedObjects.insert(state->balloon.Get());
    SceneObject::Destroy(state->balloon.Get());
  }
  CheckWin();
}

void BalloonToWin::PlayPopFeedback() {
  // PlayCustomSound does its own vibrating, so the direct call is only for when no audio manager
  // exists. With sound switched off the manager still counts as present, and nothing vibrates.
  if (!CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, popSound)) VibrationManager::LightVibrate();
  StartScreenShake();
}

void BalloonToWin::StartScreenShake() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  if (screenShakeCoroutine) {
    StopRoutine(screenShakeCoroutine);
    // ShakeCamera takes the camera's current position as its rest. Without putting it back first,
    // a second pop during a shake would adopt the shaken position and the camera would drift.
    if (shakenCamera) shakenCamera->GetTransform().SetPosition(shakeRest);
  }
  screenShakeCoroutine = StartRoutine(ShakeCamera(camera->Owner()));
}

engine::Routine BalloonToWin::ShakeCamera(engine::Ref<SceneObject> cameraObject) {
  shakenCamera = cameraObject;
  shakeRest = cameraObject->GetTransform().Position();
  Vec3 rest = shakeRest;
  float elapsed = 0;
  while (elapsed < ScreenShakeDuration) {
    elapsed += engine::Time::FrameTime();
    engine::Vec2 r = engine::Random::InUnitDisc();
    if (cameraObject)
      cameraObject->GetTransform().SetPosition(
          {rest.x + r.x * ScreenShakeStrength, rest.y + r.y * ScreenShakeStrength, rest.z});
    co_await engine::NextFrame();
  }
  if (cameraObject) cameraObject->GetTransform().SetPosition(rest);
  // Clears the handle so the next pop doesn't try to stop a shake that has already ended.
  screenShakeCoroutine.Reset();
}

void BalloonToWin::CheckWin() {
  if (isWin) return;
  // Reached only at the end of a pop, so a balloon still falling holds the win back, and a level
  // without balloons is never won here.
  for (auto& state : balloonStates)
    if (!state->removed) return;
  isWin = true;
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

}  // namespace game
