/*
 * Keeps a body's settings and velocities in its own fields and mirrors them into a b2Body while
 * the component is in the world, which is when `_state` is set. Setters store the field first, so
 * a value given while disabled takes effect when AddBody builds the body from the fields. The
 * simulation changes only the b2Body, so the velocity getters read that while it exists, and
 * RemoveBody copies the velocities back.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/box2d/BodyState.h"
#include "engine/physics/box2d/Box2dWorld.h"

namespace engine {
namespace {

// Floor for SetMass: 0 or a negative mass becomes 0.0001. AddBody would replace such a mass with 1
// and log a warning.
constexpr float MinMass = 1e-4f;

}  // namespace

void PhysicsBody::Describe(TypeInfo& type) {
  type.EnumField("bodyType", &PhysicsBody::_bodyType,
                 {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}})
      .Field("gravityScale", &PhysicsBody::_gravityScale)
      .Field("mass", &PhysicsBody::_mass)
      .Field("linearDamping", &PhysicsBody::_linearDamping)
      .Field("angularDamping", &PhysicsBody::_angularDamping)
      .Field("freezePositionX", &PhysicsBody::_freezeX)
      .Field("freezePositionY", &PhysicsBody::_freezeY)
      .Field("freezeRotation", &PhysicsBody::_freezeRotation);
}

// The velocities come through the getters because the fields of a body in the world may lag behind
// the simulation.
PhysicsBody::PhysicsBody(const PhysicsBody& other)
    : Component(other),
      _bodyType(other._bodyType),
      _gravityScale(other._gravityScale),
      _mass(other._mass),
      _linearDamping(other._linearDamping),
      _angularDamping(other._angularDamping),
      _freezeX(other._freezeX),
      _freezeY(other._freezeY),
      _freezeRotation(other._freezeRotation),
      _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()) {}

PhysicsBody::~PhysicsBody() {
  if (!_state) return;
  // Normally the disable hook has taken the body out already.
  if (Box2dWorld::Alive())
    Box2dWorld::Get().RemoveBody(*this, false);
  else
    delete _state;
  _state = nullptr;
}

void PhysicsBody::OnEnable() { Box2dWorld::Get().AddBody(*this); }
// With true, colliders that stay enabled carry on as static shapes or on another body of the
// object.
void PhysicsBody::OnDisable() { Box2dWorld::Get().RemoveBody(*this, true); }

void PhysicsBody::SetBodyType(engine::BodyType type) {
  _bodyType = type;
  if (!_state) return;
  _state->body->SetType(Box2dWorld::ToBox2d(type));
  // SetType makes Box2D work out the mass from the fixtures again, so `_mass` has to be put back
  // afterwards.
  Box2dWorld::Get().ApplyMass(*this);
  _state->body->SetAwake(true);
}

Vec2 PhysicsBody::Velocity() const {
  if (!_state) return _velocity;
  b2Vec2 v = _state->body->GetLinearVelocity();
  return {v.x, v.y};
}

void PhysicsBody::SetVelocity(Vec2 velocity) {
  _velocity = velocity;
  // Box2D wakes the body for a velocity other than zero, and ignores the call on a static body.
  if (_state) _state->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float PhysicsBody::AngularVelocity() const {
  if (!_state) return _angularVelocity;
  return glm::degrees(_state->body->GetAngularVelocity());
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_state) _state->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

unsigned PhysicsBody::Constraints() const {
  return (_freezeX ? FreezePositionX : 0u) | (_freezeY ? FreezePositionY : 0u) |
         (_freezeRotation ? FreezeRotation : 0u);
}

void PhysicsBody::SetConstraints(unsigned flags) {
  // The flags replace the whole set: an axis not named in them is released.
  _freezeX = (flags & FreezePositionX) != 0;
  _freezeY = (flags & FreezePositionY) != 0;
  _freezeRotation = (flags & FreezeRotation) != 0;
  if (!_state) return;
  b2Body* b = _state->body;
  // Step returns held axes to this point, so they are held where the body is now, not where an
  // earlier freeze left them.
  _state->frozenPosition = b->GetPosition();
  if (b->IsFixedRotation() != _freezeRotation) {
    b->SetFixedRotation(_freezeRotation);  // this resets the mass to Box2D's own
    Box2dWorld::Get().ApplyMass(*this);
  }
  b->SetAwake(true);
}

void PhysicsBody::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (!_state) return;
  _state->body->SetGravityScale(scale);
  // Gravity does not act on a sleeping body, so without this a resting one would ignore the new
  // scale.
  _state->body->SetAwake(true);
}

void PhysicsBody::SetMass(float mass) {
  _mass = std::max(mass, MinMass);
  if (_state) Box2dWorld::Get().ApplyMass(*this);
}

void PhysicsBody::SetLinearDamping(float damping) {
  _linearDamping = damping;
  if (_state) _state->body->SetLinearDamping(damping);
}

void PhysicsBody::SetAngularDamping(float damping) {
  _angularDamping = damping;
  if (_state) _state->body->SetAngularDamping(damping);
}

bool PhysicsBody::IsAwake() const { return _state && _state->body->IsAwake(); }

void PhysicsBody::WakeUp() {
  if (_state) _state->body->SetAwake(true);
}

}  // namespace engine
