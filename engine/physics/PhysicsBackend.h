#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class PhysicsBody;

/// What the physics components and PhysicsWorld ask of the simulation, in the engine's terms.
/// The backend owns the state of every body and collider in its world; a component holds only a
/// handle to its own (null while it is not in the world). Box2D is the backend (box2d/).
class PhysicsBackend {
 public:
  /// The one world, shared by every loaded scene.
  static PhysicsBackend& Get();
  /// False once the world is gone at exit; components destroyed after that just let go.
  static bool Alive();

  virtual ~PhysicsBackend() = default;

  // Components join and leave from their shown and hidden hooks.
  virtual void AddBody(PhysicsBody& body) = 0;
  /// With `rehost` the object's colliders that stay become static shapes at once.
  virtual void RemoveBody(PhysicsBody& body, bool rehost) = 0;
  virtual void AddCollider(Collider& collider) = 0;
  virtual void RemoveCollider(Collider& collider) = 0;
  /// The body a collider in the world moves with; nullptr for a static shape.
  virtual PhysicsBody* HostOf(const Collider& collider) const = 0;

  // A setting of a body in the world changed: the backend takes it up from the component.
  virtual void ApplyBodyType(PhysicsBody& body) = 0;
  virtual void ApplyConstraints(PhysicsBody& body) = 0;
  virtual void ApplyGravityScale(PhysicsBody& body) = 0;
  /// The mass again, and a wake-up.
  virtual void ApplyMass(PhysicsBody& body) = 0;
  virtual void ApplyDamping(PhysicsBody& body) = 0;

  // The motion of a body in the world: world units and degrees per second.
  virtual Vec2 Velocity(const PhysicsBody& body) const = 0;
  virtual void SetVelocity(PhysicsBody& body, Vec2 velocity) = 0;
  virtual float AngularVelocity(const PhysicsBody& body) const = 0;
  virtual void SetAngularVelocity(PhysicsBody& body, float degreesPerSecond) = 0;
  virtual bool IsAwake(const PhysicsBody& body) const = 0;
  virtual void WakeUp(PhysicsBody& body) = 0;

  // The world (see PhysicsWorld).
  virtual Vec2 Gravity() const = 0;
  virtual void SetGravity(Vec2 gravity) = 0;
  virtual void Sync() = 0;
  virtual void Step() = 0;
  virtual int Advance(float deltaTime) = 0;
  virtual Collider* ColliderAt(Vec2 point) = 0;
  virtual int BodyCount() const = 0;
  virtual void Reset() = 0;
};

}  // namespace engine
