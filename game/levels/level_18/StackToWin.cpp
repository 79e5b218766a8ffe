/*
 * Runs a stacking puzzle in which blocks are dragged by the pointer and the level is won once the
 * pile has rested at the goal's height for a while. The checks in OnFirstFrame guard the rest: a
 * bad setup empties the block list, and OnFrame does nothing with an empty list. Per frame, the
 * pointer is handled first, then the pile is measured. The index in dragging links the two halves,
 * since it is -1 with no block in the hand and anything else holds back the win.
 */
#include "game/levels/level_18/StackToWin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/share/core/CallService.h"
#include "game/share/core/PointerInput.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/Playfield.h"

namespace game {
using engine::BodyType;
using engine::Collider;
using engine::PhysicsBody;
using engine::SceneObject;
using engine::Vec3;

void StackToWin::Describe(engine::TypeInfo& type) {
  type.Field("pickUp", &StackToWin::pickUp)
      .Field("drop", &StackToWin::drop)
      .Field("right", &StackToWin::right)
      .Field("blocks", &StackToWin::blocks)
      .Field("goal", &StackToWin::goal)
      .Field("floor", &StackToWin::floor);
}

void StackToWin::OnFirstFrame() {
  bool ok = goal != nullptr && floor && floor->Get<Collider>() && !blocks.empty();
  for (auto& b : blocks) ok &= b && b->Get<Collider>() && b->Get<PhysicsBody>();
  if (!ok) {
    engine::Log::Error(
        "StackToWin needs a goal line, a floor with a collider and blocks, each with a collider and a PhysicsBody.");
    // OnFrame returns on an empty list before it reads the goal or the first block, so clearing it
    // here keeps a half-wired scene from dereferencing null.
    blocks.clear();
  }
}

void StackToWin::OnFrame() {
  if (isWin || blocks.empty()) return;
  HandlePointer();
  // The goal's own y is the line, and a top exactly on it counts.
  bool reached = dragging < 0 && HighestTop() >= goal->GetTransform().Position().y && AllStill();
  // The time must be unbroken: at 60 frames a second about 60 good frames in a row are needed, and
  // a single bad one, such as a block picked up again, starts the count at 0.
  settledFor = reached ? settledFor + engine::Time::FrameTime() : 0;
  if (settledFor >= SettleTime) {
    isWin = true;
    PlaySound(right);
    CallService(LevelUIManager::Instance, &LevelUIManager::win);
  }
}

float StackToWin::HighestTop() const {
  // With no block to measure, this huge negative value is returned and lies below any sensible
  // goal.
  float top = -1e30f;
  for (auto& b : blocks)
    if (b) top = std::max(top, b->Get<Collider>()->Bounds().Max().y);
  return top;
}

bool StackToWin::AllStill() const {
  if (dragging >= 0) return false;
  for (auto& b : blocks) {
    auto* body = b ? b->Get<PhysicsBody>() : nullptr;
    if (!body) continue;
    if (glm::length(body->Velocity()) > StillSpeed || std::abs(body->AngularVelocity()) > StillSpin) return false;
  }
  return true;
}

void StackToWin::HandlePointer() {
  PointerInput pointer = PointerInput::Read();
  // The first block's depth serves for all of them: the pointer is projected onto that plane, and
  // a dragged block is put on it.
  float z = blocks.front()->GetTransform().Position().z;
  Vec3 world;
  if (!PointerInput::ToWorldAtDepth(pointer.screenPosition, z, world)) return;
  if (pointer.pressed && dragging < 0 && !LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition)) {
    int block = BlockAt(world);
    if (block >= 0) BeginDrag(block, world);
  }
  if (dragging < 0) return;
  if (pointer.held) {
    SceneObject* block = blocks[dragging].Get();
    block->GetTransform().SetPosition({world.x + dragOffset.x, world.y + dragOffset.y, z});
    engine::PhysicsWorld::SyncNow();
  }
  if (pointer.released) EndDrag();
}

int StackToWin::BlockAt(Vec3 world) const {
  // Searched from the back, so where blocks overlap the one later in the list is taken.
  for (int i = static_cast<int>(blocks.size()) - 1; i >= 0; --i)
    if (blocks[i] && blocks[i]->Get<Collider>()->Contains({world.x, world.y})) return i;
  return -1;
}

void StackToWin::BeginDrag(int block, Vec3 world) {
  dragging = block;
  SceneObject* o = blocks[block].Get();
  // Keeps the block from jumping its centre to the pointer: grabbed at x = 2 with its centre at
  // 1.5, the offset is -0.5, and a pointer at 4 puts it at 3.5.
  dragOffset = o->GetTransform().Position() - world;
  auto* body = o->Get<PhysicsBody>();
  // In the hand a block goes where the pointer goes and only pushes the others aside.
  body->SetBodyType(BodyType::Kinematic);
  // A kinematic body still moves by its velocity, so speed left from a fall would pull the block
  // away from the pointer.
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
  PlaySound(pickUp);
}

void StackToWin::EndDrag() {
  SceneObject* o = blocks[dragging].Get();
  dragging = -1;
  auto* body = o->Get<PhysicsBody>();
  body->SetBodyType(BodyType::Dynamic);
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
  // A block let go under the bar or off the playfield comes back where it can be taken again;
  // one let go in the floor (a block in the hand goes through anything) rises onto it, where
  // it can be taken too, instead of being pushed out of the floor's far side.
  Playfield::BringInside(*o, *o->Get<Collider>());
  // How deep the block's bottom lies under the floor's top: a top at -3 and a bottom at -3.4 give
  // 0.4, and the block rises by that. A negative value means it is above the floor and stays put.
  const float below = floor->Get<Collider>()->Bounds().Max().y - o->Get<Collider>()->Bounds().Min().y;
  if (below > 0) {
    Vec3 p = o->GetTransform().Position();
    o->GetTransform().SetPosition({p.x, p.y + below, p.z});
    engine::PhysicsWorld::SyncNow();
  }
  PlaySound(drop);
}

void StackToWin::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip);
}

}  // namespace game
