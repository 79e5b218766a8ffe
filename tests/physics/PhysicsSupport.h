#pragma once
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"

namespace physics_test {

/// An object at a world pose with a box collider (no body).
inline engine::SceneObject* MakeBox(const char* name, engine::Vec3 position, engine::Vec2 size, float angle = 0) {
  engine::SceneObject* o = engine::SceneObject::Create(name);
  o->GetTransform().SetPosition(position);
  o->GetTransform().SetRotation(engine::RotationZ(angle));
  o->Add<engine::BoxCollider>()->size = size;
  return o;
}

/// A box that falls: a BoxCollider and a dynamic PhysicsBody.
inline engine::PhysicsBody* MakeFallingBox(const char* name, engine::Vec3 position, engine::Vec2 size,
                                           float angle = 0) {
  engine::SceneObject* o = MakeBox(name, position, size, angle);
  return o->Add<engine::PhysicsBody>();
}

}  // namespace physics_test
