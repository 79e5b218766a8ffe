#pragma once
#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodyType.h"

namespace engine {

class Collider;
class PhysicsBody;

/// The Box2D world behind PhysicsWorld. Components join and leave it from their enable and
/// disable hooks. Nothing here runs game code from inside a Box2D callback, so bodies are only
/// ever made or destroyed between steps.
class Box2dWorld {
 public:
  static Box2dWorld& Get();
  /// False once the world is gone at exit; components destroyed after that just let go.
  static bool Alive();
  static b2BodyType ToBox2d(BodyType type);

  Box2dWorld();
  ~Box2dWorld();
  Box2dWorld(const Box2dWorld&) = delete;
  Box2dWorld& operator=(const Box2dWorld&) = delete;

  void AddBody(PhysicsBody& body);
  /// With `rehost` the object's colliders that stay become static shapes at once.
  void RemoveBody(PhysicsBody& body, bool rehost);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);

  /// After a setting of the body changed: the mass again, and a wake-up.
  void ApplyMass(PhysicsBody& body);

  void Sync();
  void Step();
  int Advance(float deltaTime);
  Collider* OverlapPoint(Vec2 point);
  int BodyCount() const { return _world.GetBodyCount(); }
  b2World& World() { return _world; }
  void Reset();

 private:
  void PushIfMoved(PhysicsBody& body);
  void WriteBack(PhysicsBody& body);
  void Attach(Collider& collider);
  void Detach(Collider& collider, bool updateMass);
  void WakeAround(b2Body* body);

  b2World _world;
  std::vector<PhysicsBody*> _bodies;
  std::vector<Collider*> _colliders;
  std::vector<std::pair<int, PhysicsBody*>> _writeOrder;
  double _accumulator = 0;
  unsigned _nextOrder = 1;
};

}  // namespace engine
