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
  /// Puts the body into the world, with the colliders of its object as its shapes.
  virtual void AddBody(PhysicsBody& body) = 0;
  /// With `rehost` the object's colliders that stay become static shapes at once.
  virtual void RemoveBody(PhysicsBody& body, bool rehost) = 0;
  /// Puts a collider into the world: a shape of its object's body, or a static one.
  virtual void AddCollider(Collider& collider) = 0;
  /// Takes a collider out of the world.
  virtual void RemoveCollider(Collider& collider) = 0;
  /// The body a collider in the world moves with; nullptr for a static shape.
  virtual PhysicsBody* HostOf(const Collider& collider) const = 0;

  // A setting of a body in the world changed: the backend takes it up from the component.
  /// Takes up the body type.
  virtual void ApplyBodyType(PhysicsBody& body) = 0;
  /// Takes up the locked axes.
  virtual void ApplyConstraints(PhysicsBody& body) = 0;
  /// Takes up the gravity scale.
  virtual void ApplyGravityScale(PhysicsBody& body) = 0;
  /// The mass again, and a wake-up.
  virtual void ApplyMass(PhysicsBody& body) = 0;
  /// Takes up both dampings.
  virtual void ApplyDamping(PhysicsBody& body) = 0;

  // The motion of a body in the world: world units and degrees per second.
  /// The speed of a body in the world.
  virtual Vec2 Velocity(const PhysicsBody& body) const = 0;
  /// Sets it; a value that is not finite is refused (the world never takes one).
  virtual void SetVelocity(PhysicsBody& body, Vec2 velocity) = 0;
  /// The turning speed of a body in the world.
  virtual float AngularVelocity(const PhysicsBody& body) const = 0;
  /// Sets it; a value that is not finite is refused (the world never takes one).
  virtual void SetAngularVelocity(PhysicsBody& body, float degreesPerSecond) = 0;
  /// The world still moves the body.
  virtual bool IsAwake(const PhysicsBody& body) const = 0;
  /// Makes a resting body move again.
  virtual void WakeUp(PhysicsBody& body) = 0;

  // The world (see PhysicsWorld).
  /// PhysicsWorld::Gravity.
  virtual Vec2 Gravity() const = 0;
  /// PhysicsWorld::SetGravity.
  virtual void SetGravity(Vec2 gravity) = 0;
  /// PhysicsWorld::SyncNow: takes up transforms moved by hand.
  virtual void Sync() = 0;
  /// PhysicsWorld::Step: one fixed step.
  virtual void Step() = 0;
  /// PhysicsWorld::Advance: the fixed steps due for `deltaTime`; returns how many ran.
  virtual int Advance(float deltaTime) = 0;
  /// PhysicsWorld::ColliderAt.
  virtual Collider* ColliderAt(Vec2 point) = 0;
  /// Bodies in the world.
  virtual int BodyCount() const = 0;
  /// An empty world with the default gravity (a new run).
  virtual void Reset() = 0;
};

}  // namespace engine
