#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodyType.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/box2d/BodyState.h"
#include "engine/physics/box2d/FixtureState.h"

namespace engine {

/// The Box2D world behind PhysicsBackend. It owns the state of every body and collider in it.
/// Nothing here runs game code from inside a Box2D callback, so bodies are only ever made or
/// destroyed between steps.
class Box2dWorld : public PhysicsBackend {
 public:
  static Box2dWorld& Get();
  static b2BodyType ToBox2d(BodyType type);

  Box2dWorld();
  ~Box2dWorld() override;
  Box2dWorld(const Box2dWorld&) = delete;
  Box2dWorld& operator=(const Box2dWorld&) = delete;

  void AddBody(PhysicsBody& body) override;
  void RemoveBody(PhysicsBody& body, bool rehost) override;
  void AddCollider(Collider& collider) override;
  void RemoveCollider(Collider& collider) override;
  PhysicsBody* HostOf(const Collider& collider) const override;

  void ApplyBodyType(PhysicsBody& body) override;
  void ApplyConstraints(PhysicsBody& body) override;
  void ApplyGravityScale(PhysicsBody& body) override;
  void ApplyMass(PhysicsBody& body) override;
  void ApplyDamping(PhysicsBody& body) override;

  Vec2 Velocity(const PhysicsBody& body) const override;
  void SetVelocity(PhysicsBody& body, Vec2 velocity) override;
  float AngularVelocity(const PhysicsBody& body) const override;
  void SetAngularVelocity(PhysicsBody& body, float degreesPerSecond) override;
  bool IsAwake(const PhysicsBody& body) const override;
  void WakeUp(PhysicsBody& body) override;

  Vec2 Gravity() const override;
  void SetGravity(Vec2 gravity) override;
  void Sync() override;
  void Step() override;
  int Advance(float deltaTime) override;
  Collider* ColliderAt(Vec2 point) override;
  int BodyCount() const override { return _world.GetBodyCount(); }
  void Reset() override;

 private:
  void PushIfMoved(PhysicsBody& body);
  void WriteBack(PhysicsBody& body);
  void Attach(Collider& collider);
  void Detach(Collider& collider, bool updateMass);
  void WakeAround(b2Body* body);

  b2World _world;
  // In the order they joined; each state names its component.
  std::vector<std::unique_ptr<BodyState>> _bodies;
  std::vector<std::unique_ptr<FixtureState>> _colliders;
  std::vector<std::pair<int, PhysicsBody*>> _writeOrder;
  double _accumulator = 0;
  unsigned _nextOrder = 1;
};

}  // namespace engine
