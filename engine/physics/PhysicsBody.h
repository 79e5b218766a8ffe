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
  static constexpr unsigned LockY = 2;
  static constexpr unsigned LockRotation = 4;

  static void Describe(TypeInfo& type);

  PhysicsBody() = default;
  /// Copies the settings and the velocity; the copy has no body until it is enabled.
  PhysicsBody(const PhysicsBody& other);
  ~PhysicsBody() override;

  engine::BodyType BodyType() const { return _bodyType; }
  void SetBodyType(engine::BodyType type);

  /// World units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// LockX | LockY | LockRotation. A frozen axis keeps the coordinate the
  /// body had when it was frozen (or was last moved to by hand).
  unsigned Locks() const;
  void SetLocks(unsigned flags);
  void ClearLocks() { SetLocks(0); }

  /// Multiplies the world's gravity for this body (0 floats, negative rises).
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  /// Kilograms, spread over the colliders by their areas; at least a tiny positive amount.
  float Mass() const { return _mass; }
  void SetMass(float mass);
  float LinearDamping() const { return _linearDamping; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return _angularDamping; }
  void SetAngularDamping(float damping);

  /// True while the body is in the physics world (the component is active and enabled).
  bool InWorld() const { return _state != nullptr; }
  /// False once the body came to rest and the world stopped moving it.
  bool IsAwake() const;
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
