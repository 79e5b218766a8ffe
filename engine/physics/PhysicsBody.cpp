/*
 * Keeps a body's settings in plain fields and mirrors them into the physics backend while `_state`
 * is set. Setters store the value first, then tell the backend if a body is live; otherwise the
 * field waits until OnShown has AddBody build a body from it. Velocities also flow back: the
 * simulation holds the current ones while the body lives, and RemoveBody copies them into the
 * fields.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsBackend.h"

namespace engine {
namespace {

constexpr float MinMass = 1e-4f;

}  // namespace

void PhysicsBody::Describe(TypeInfo& type) {
  type.EnumField("bodyType", &PhysicsBody::_bodyType,
                 {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}})
      .Field("gravityScale", &PhysicsBody::_gravityScale)
      .Field("mass", &PhysicsBody::_mass)
      .Field("linearDamping", &PhysicsBody::_linearDamping)
      .Field("angularDamping", &PhysicsBody::_angularDamping)
      .Field("lockX", &PhysicsBody::_lockX)
      .Field("lockY", &PhysicsBody::_lockY)
      .Field("lockRotation", &PhysicsBody::_lockRotation);
}

// Reads the velocities through the getters because the fields can be stale while `other` is
// simulated. `_state` is left out and stays null, so two components never share one backend body.
PhysicsBody::PhysicsBody(const PhysicsBody& other)
    : Component(other),
      _bodyType(other._bodyType),
      _gravityScale(other._gravityScale),
      _mass(other._mass),
      _linearDamping(other._linearDamping),
      _angularDamping(other._angularDamping),
      _lockX(other._lockX),
      _lockY(other._lockY),
      _lockRotation(other._lockRotation),
      _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()) {}

// Passing false leaves the colliders detached rather than rebuilding them at once as static
// shapes, as OnHidden does for those that stay.
PhysicsBody::~PhysicsBody() {
  // Normally the hidden hook has taken the body out already; at exit the world may be gone.
  if (_state && PhysicsBackend::Alive()) PhysicsBackend::Get().RemoveBody(*this, false);
  _state = nullptr;
}

void PhysicsBody::OnShown() { PhysicsBackend::Get().AddBody(*this); }
void PhysicsBody::OnHidden() { PhysicsBackend::Get().RemoveBody(*this, true); }

void PhysicsBody::SetBodyType(engine::BodyType type) {
  _bodyType = type;
  if (_state) PhysicsBackend::Get().ApplyBodyType(*this);
}

Vec2 PhysicsBody::Velocity() const { return _state ? PhysicsBackend::Get().Velocity(*this) : _velocity; }

void PhysicsBody::SetVelocity(Vec2 velocity) {
  _velocity = velocity;
  if (_state) PhysicsBackend::Get().SetVelocity(*this, velocity);
}

float PhysicsBody::AngularVelocity() const {
  return _state ? PhysicsBackend::Get().AngularVelocity(*this) : _angularVelocity;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_state) PhysicsBackend::Get().SetAngularVelocity(*this, degreesPerSecond);
}

unsigned PhysicsBody::Locks() const {
  // Locked x and rotation give 1 | 4 = 5.
  return (_lockX ? LockX : 0u) | (_lockY ? LockY : 0u) | (_lockRotation ? LockRotation : 0u);
}

void PhysicsBody::SetLocks(unsigned flags) {
  _lockX = (flags & LockX) != 0;
  _lockY = (flags & LockY) != 0;
  _lockRotation = (flags & LockRotation) != 0;
  // Also takes the body's current position as the one to hold, even when the flags are unchanged.
  if (_state) PhysicsBackend::Get().ApplyConstraints(*this);
}

void PhysicsBody::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_state) PhysicsBackend::Get().ApplyGravityScale(*this);
}

void PhysicsBody::SetMass(float mass) {
  // A mass of 0 or -5 becomes 0.0001; Box2D would treat either as 1 kg.
  _mass = std::max(mass, MinMass);
  if (_state) PhysicsBackend::Get().ApplyMass(*this);
}

void PhysicsBody::SetLinearDamping(float damping) {
  _linearDamping = damping;
  if (_state) PhysicsBackend::Get().ApplyDamping(*this);
}

void PhysicsBody::SetAngularDamping(float damping) {
  _angularDamping = damping;
  // Pushes both dampings together, and does not wake a resting body.
  if (_state) PhysicsBackend::Get().ApplyDamping(*this);
}

bool PhysicsBody::IsAwake() const { return _state && PhysicsBackend::Get().IsAwake(*this); }

void PhysicsBody::WakeUp() {
  if (_state) PhysicsBackend::Get().WakeUp(*this);
}

}  // namespace engine
