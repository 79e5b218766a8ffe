#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::SceneObject;

SceneObject* Box(const char* name, engine::Vec3 position, engine::Vec2 size) {
  SceneObject* o = SceneObject::Create(name);
  o->GetTransform().SetPosition(position);
  o->Add<engine::BoxCollider>()->size = size;
  return o;
}

// One fixed step of a bin with 50 dynamic boxes tumbling in it. Every so often the boxes are
// dropped in again by hand, so the step keeps working on contacts rather than on sleeping bodies.
void BM_PhysicsStepFiftyBodies(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::PhysicsWorld::Reset();
  Box("floor", {0, -1, 0}, {12, 1});
  Box("left", {-6, 5, 0}, {1, 12});
  Box("right", {6, 5, 0}, {1, 12});
  std::vector<engine::PhysicsBody*> bodies;
  for (int i = 0; i < 50; ++i) {
    SceneObject* o = Box("box", {0, 0, 0}, {0.8f, 0.8f});
    bodies.push_back(o->Add<engine::PhysicsBody>());
  }
  auto drop = [&] {
    for (int i = 0; i < 50; ++i) {
      bodies[i]->GetTransform().SetPosition({-4.5f + (i % 10), 2.0f + (i / 10) * 1.1f, 0});
      bodies[i]->SetVelocity({(i % 3) - 1.0f, 0});
    }
  };
  drop();
  int steps = 0;
  for (auto _ : state) {
    engine::PhysicsWorld::Step();
    if (++steps % 150 == 0) drop();
  }
  state.SetItemsProcessed(state.iterations());
  engine::SceneManager::Get().Reset();
  engine::Lifecycle::Get().ProcessDestroys();
}
BENCHMARK(BM_PhysicsStepFiftyBodies);

}  // namespace

namespace {

// The same 50 bodies out of each other's way (falling balloons, boards, locks): the step without
// a pile of touching boxes, as in the game's levels.
void BM_PhysicsStepFiftyFreeBodies(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::PhysicsWorld::Reset();
  std::vector<engine::PhysicsBody*> bodies;
  for (int i = 0; i < 50; ++i) {
    SceneObject* o = Box("box", {-20.0f + (i % 10) * 4.0f, (i / 10) * 4.0f, 0}, {0.8f, 0.8f});
    bodies.push_back(o->Add<engine::PhysicsBody>());
  }
  int steps = 0;
  for (auto _ : state) {
    engine::PhysicsWorld::Step();
    if (++steps % 100 == 0)
      for (int i = 0; i < 50; ++i) {
        bodies[i]->GetTransform().SetPosition({-20.0f + (i % 10) * 4.0f, (i / 10) * 4.0f, 0});
        bodies[i]->SetVelocity({0, 0});
      }
  }
  state.SetItemsProcessed(state.iterations());
  engine::SceneManager::Get().Reset();
  engine::Lifecycle::Get().ProcessDestroys();
}
BENCHMARK(BM_PhysicsStepFiftyFreeBodies);

}  // namespace
