#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyType.h"

namespace engine {

class TypeInfo;
struct BodyState;

/// Puts its object into the physics world. The colliders of the same object become the body's
/// shapes (without any, a dynamic body still falls, as a point of mass).
/// The body exists while the component is active and enabled; it starts at the object's world
/// pose, and a transform moved by hand is taken up at the next step (or SyncNow). After
/// each step a dynamic body writes its pose back: world x and y (z stays), and the z angle.
class PhysicsBody : public Component {
 public:
  /// Flags of SetLocks; they combine.
  static constexpr unsigned LockX = 1;
  /// Keeps the body's world y.
  static constexpr unsigned LockY = 2;
  /// Keeps the body from turning.
  static constexpr unsigned LockRotation = 4;

  static void Describe(TypeInfo& type);

  /// A dynamic body of 1 kg; it joins the world when its object is shown.
  PhysicsBody() = default;
  /// Copies the settings and the velocity; the copy has no body until it is enabled.
  PhysicsBody(const PhysicsBody& other);
  ~PhysicsBody() override;

  /// Dynamic (moved by the world), kinematic (moved by its velocity only) or static.
  engine::BodyType BodyType() const { return _bodyType; }
  /// Changes the kind; a body in the world takes it up at once.
  void SetBodyType(engine::BodyType type);

  /// World units per second.
  Vec2 Velocity() const;
  /// Sets the speed (world units per second); kept until the body joins the world.
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  /// Sets the turning speed, counter-clockwise; kept until the body joins the world.
  void SetAngularVelocity(float degreesPerSecond);

  /// LockX | LockY | LockRotation. A frozen axis keeps the coordinate the
  /// body had when it was frozen (or was last moved to by hand).
  unsigned Locks() const;
  /// Locks exactly the axes of `flags` (LockX | LockY | LockRotation) and frees the others.
  void SetLocks(unsigned flags);
  /// Frees every axis.
  void ClearLocks() { SetLocks(0); }

  /// Multiplies the world's gravity for this body (0 floats, negative rises).
  float GravityScale() const { return _gravityScale; }
  /// See GravityScale.
  void SetGravityScale(float scale);
  /// Kilograms, spread over the colliders by their areas; at least a tiny positive amount.
  float Mass() const { return _mass; }
  /// See Mass; wakes the body.
  void SetMass(float mass);
  /// How fast its speed dies away by itself, per second (0: never).
  float LinearDamping() const { return _linearDamping; }
  /// See LinearDamping; the world never applies a negative one.
  void SetLinearDamping(float damping);
  /// How fast its turning dies away by itself, per second.
  float AngularDamping() const { return _angularDamping; }
  /// See AngularDamping; the world never applies a negative one.
  void SetAngularDamping(float damping);

  /// True while the body is in the physics world (the component is active and enabled).
  bool InWorld() const { return _state != nullptr; }
  /// False once the body came to rest and the world stopped moving it.
  bool IsAwake() const;
  /// Makes a resting body move again.
  void WakeUp();

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  friend class Box2dWorld;

  engine::BodyType _bodyType = engine::BodyType::Dynamic;
  float _gravityScale = 1;
  float _mass = 1;
  float _linearDamping = 0;
  float _angularDamping = 0.05f;
  bool _lockX = false;
  bool _lockY = false;
  bool _lockRotation = false;
  // Kept while there is no body, handed to the body when it is made.
  Vec2 _velocity{0, 0};
  float _angularVelocity = 0;
  BodyState* _state = nullptr;  // the backend's, while the body is in the world
};

}  // namespace engine
