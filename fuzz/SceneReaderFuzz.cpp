// Scene and template text from anywhere: the reader must refuse what it cannot build, in error
// lines, and never crash, hang or overflow. Templates the text names are the shipped ones. What
// a scene builds goes into the physics world for two steps, so that sizes, offsets, masses and
// poses that the physics cannot take are found too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/EngineModules.h"
#include "game/GameTypes.h"

namespace {

// Each object's bodies and colliders join in the order of its components, parents first, as
// their hooks on being shown would have them join when the scene wakes.
void Join(engine::SceneObject& object, engine::PhysicsBackend& world, bool& any) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    engine::Component* component = object.ComponentAt(i);
    if (auto* body = dynamic_cast<engine::PhysicsBody*>(component)) {
      world.AddBody(*body);
      any = true;
    } else if (auto* collider = dynamic_cast<engine::Collider*>(component)) {
      world.AddCollider(*collider);
      any = true;
    }
  }
  for (int i = 0; i < object.ChildCount(); ++i) Join(*object.Child(i), world, any);
}

void Simulate(const std::vector<std::unique_ptr<engine::SceneObject>>& roots) {
  bool any = false;
  for (const auto& root : roots) Join(*root, engine::PhysicsBackend::Get(), any);
  if (!any) return;
  engine::PhysicsWorld::Step();
  engine::PhysicsWorld::Step();
  engine::PhysicsWorld::ColliderAt({0, 0});
  // Leaving the world is the objects' own business as they are destroyed.
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::AssetStore::SetRoot(RIDDLEBOX_FUZZ_ROOT);
  engine::RegisterEngineTypes();
  game::RegisterGameTypes();
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::unique_ptr<engine::SceneObject>> roots;
  if (engine::SceneReader::BuildSceneText("Assets/Scenes/Fuzz.scene", text, roots)) Simulate(roots);
  roots.clear();
  engine::PhysicsWorld::Reset();
  engine::SceneReader::BuildTemplateText("Assets/Templates/Fuzz.template", text);
  return 0;
}
