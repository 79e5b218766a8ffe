#include "engine/physics/box2d/Box2dWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/box2d/BodyState.h"
#include "engine/physics/box2d/FixtureState.h"

namespace engine {
namespace {

bool alive = false;

const b2Vec2 DefaultGravity(0.0f, -9.81f);
// Enough for the game's stacks of a few bodies; the usual 8 and 3 cost a third more per step.
constexpr int VelocityIterations = 6;
constexpr int PositionIterations = 2;
constexpr float Friction = 0.4f;
// Box2D needs an area for a fixture's mass; a flat or empty collider gets this much.
constexpr float MinHalfSize = 0.001f;
constexpr float MaxMass = 1e9f;
constexpr float TwoPi = 6.283185307179586f;
// Box2D computes a fixture's area, mass and inertia in floats. Half sizes, radii and offsets up
// to this many units keep them far from overflowing (a box of 1e12 or a circle of 1e20 tripped
// its assertions).
constexpr double MaxExtent = 1e6;
// A fixture that gives its body mass has its inertia about the body's centre of mass taken as
// the inertia about the origin less the offset's share; far from a small outline the rest is
// lost in rounding and Box2D asserts (it did from about 1,800 times the outline's radius of
// gyration). Offsets up to this many radii of gyration keep a wide margin.
constexpr double MaxOffsetPerReach = 256;

// The body angle for `target` that is nearest the current one, so a push never spins a body
// round by whole turns.
float NearestAngle(float target, float current) { return current + std::remainder(target - current, TwoPi); }

bool Near(float a, float b) { return std::abs(a - b) <= 1e-6f * (1.0f + std::abs(a)); }

// Box2D asserts on a position, angle or velocity that is not finite (and a NaN poisons every
// body it touches), so none reaches it: the world keeps what it had, with one warning a kind.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Usable(bool finite, const char* what, const SceneObject* owner) {
  if (finite) return true;
  static bool warned[4] = {};
  int kind = what[0] == 'p' ? 0 : what[0] == 'a' ? 1 : what[0] == 'v' ? 2 : 3;
  if (!warned[kind]) {
    warned[kind] = true;
    Log::Warning("Physics: a " + std::string(what) + " that is not finite" +
                 (owner ? " on " + owner->Path() : std::string()) + " is ignored");
  }
  return false;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Why Box2D cannot take this outline (scaled, in its body's frame), or empty when it can.
// `givesMass`: the fixture adds to a body's mass and inertia.
std::string Unfit(const ColliderShape& local, bool givesMass) {
  const bool circle = local.kind == ColliderShape::Kind::Circle;
  if (!Finite(local.offset) || !Finite(local.size) || !Finite(local.radius)) return "is not finite";
  double hx = std::max<double>(local.size.x / 2, MinHalfSize), hy = std::max<double>(local.size.y / 2, MinHalfSize);
  double r = std::max<double>(local.radius, MinHalfSize);
  double ox = std::abs(local.offset.x), oy = std::abs(local.offset.y);
  if ((circle ? r : std::max(hx, hy)) > MaxExtent || std::max(ox, oy) > MaxExtent)
    return "reaches more than " + Number(MaxExtent) + " units";
  double reach2 = circle ? r * r / 2 : (hx * hx + hy * hy) / 3;  // radius of gyration, squared
  if (givesMass && ox * ox + oy * oy > reach2 * MaxOffsetPerReach * MaxOffsetPerReach)
    return "lies more than " + Number(MaxOffsetPerReach) + " times its radius of gyration from its body";
  return {};
}

std::string ShapeText(const ColliderShape& shape, Vec2 scale) {
  std::string what = shape.kind == ColliderShape::Kind::Circle
                         ? "a CircleCollider of radius " + Number(shape.radius)
                         : "a BoxCollider of size " + Number(shape.size.x) + " x " + Number(shape.size.y);
  return what + " at offset " + Number(shape.offset.x) + ", " + Number(shape.offset.y) + " (scaled by " +
         Number(scale.x) + ", " + Number(scale.y) + ")";
}

std::string SceneOf(const SceneObject* o) {
  const Scene* scene = o->GetScene();
  return scene && !scene->Path().empty() ? scene->Path() : std::string("(no scene)");
}

// Damping below 0 or not finite also trips an assertion; such a setting counts as none.
float Damping(float d) { return std::isfinite(d) && d > 0 ? d : 0.0f; }

// The first PhysicsBody of the collider's object that is in the world.
PhysicsBody* HostFor(const Collider& c) {
  SceneObject* o = c.Owner();
  for (int i = 0; i < o->ComponentCount(); ++i)
    if (auto* b = dynamic_cast<PhysicsBody*>(o->ComponentAt(i)); b && b->InWorld()) return b;
  return nullptr;
}

// Whether a collider stays in the world after this hook pass: its object is neither going
// inactive nor being destroyed.
bool Stays(const Collider& c) {
  if (!c.IsEnabledInTree() || c.IsDestroyRequested()) return false;
  if (!c.Owner()->IsShownInTree()) return false;
  for (SceneObject* o = c.Owner(); o; o = o->Parent())
    if (o->IsDestroyRequested()) return false;
  return true;
}

int Depth(const SceneObject* o) {
  int depth = 0;
  for (o = o->Parent(); o; o = o->Parent()) ++depth;
  return depth;
}

class Waker : public b2QueryCallback {
 public:
  explicit Waker(b2Body* self) : _self(self) {}
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody() != _self) f->GetBody()->SetAwake(true);
    return true;
  }

 private:
  b2Body* _self;
};

class PointQuery : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 p) : _p(p) {}
  bool ReportFixture(b2Fixture* f) override {
    if (f->TestPoint(_p)) hits.push_back(reinterpret_cast<Collider*>(f->GetUserData().pointer));
    return true;
  }
  std::vector<Collider*> hits;

 private:
  b2Vec2 _p;
};

}  // namespace

Box2dWorld& Box2dWorld::Get() {
  static Box2dWorld world;
  return world;
}

PhysicsBackend& PhysicsBackend::Get() { return Box2dWorld::Get(); }
bool PhysicsBackend::Alive() { return alive; }

b2BodyType Box2dWorld::ToBox2d(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

Box2dWorld::Box2dWorld() : _world(DefaultGravity) {
  alive = true;
  // Nothing in the game is fast or thin enough to pass through a wall in one 0.02 s step, so
  // the costly time-of-impact pass is not needed.
  _world.SetContinuousPhysics(false);
}

Box2dWorld::~Box2dWorld() { alive = false; }

void Box2dWorld::Reset() {
  _accumulator = 0;
  _world.SetGravity(DefaultGravity);
}

void Box2dWorld::AddBody(PhysicsBody& pb) {
  if (pb._state) return;
  if (!(pb._mass > 0)) {
    Log::Warning("PhysicsBody on " + pb.Owner()->Path() + ": mass must be above 0; using 1");
    pb._mass = 1;
  }
  Transform& t = pb.GetTransform();
  Vec3 p = t.Position();
  float angle = glm::radians(t.AngleZ());
  b2BodyDef def;
  def.type = ToBox2d(pb._bodyType);
  if (Usable(Finite(Vec2{p.x, p.y}), "position", pb.Owner())) def.position.Set(p.x, p.y);
  if (Usable(Finite(angle), "angle", pb.Owner())) def.angle = angle;
  if (Usable(Finite(pb._velocity), "velocity", pb.Owner())) def.linearVelocity.Set(pb._velocity.x, pb._velocity.y);
  if (Usable(Finite(pb._angularVelocity), "velocity", pb.Owner()))
    def.angularVelocity = glm::radians(pb._angularVelocity);
  def.linearDamping = Damping(pb._linearDamping);
  def.angularDamping = Damping(pb._angularDamping);
  if (Usable(Finite(pb._gravityScale), "gravity scale", pb.Owner())) def.gravityScale = pb._gravityScale;
  def.fixedRotation = pb._lockRotation;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&pb);
  auto state = std::make_unique<BodyState>();
  BodyState* s = state.get();
  s->owner = &pb;
  s->body = _world.CreateBody(&def);
  s->syncedVersion = t.Version();
  s->frozenPosition = def.position;
  pb._state = s;
  _bodies.push_back(std::move(state));
  // Colliders of the object that were static shapes until now move onto the body.
  for (auto& f : _colliders) {
    Collider* c = f->owner;
    if (c->Owner() == pb.Owner() && f->hostBody != HostFor(*c)) {
      Detach(*c, true);
      Attach(*c);
    }
  }
  ApplyMass(pb);
  WakeAround(s->body);
}

void Box2dWorld::RemoveBody(PhysicsBody& pb, bool rehost) {
  BodyState* s = pb._state;
  if (!s) return;
  b2Body* b = s->body;
  pb._velocity = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  pb._angularVelocity = glm::degrees(b->GetAngularVelocity());
  std::vector<Collider*> carried;
  for (auto& f : _colliders)
    if (f->hostBody == &pb) {
      Detach(*f->owner, false);
      carried.push_back(f->owner);
    }
  _world.DestroyBody(b);
  pb._state = nullptr;
  std::erase_if(_bodies, [s](const auto& owned) { return owned.get() == s; });
  // Colliders that stay carry on as static shapes (or on another body of the object).
  if (rehost)
    for (Collider* c : carried)
      if (Stays(*c)) Attach(*c);
}

void Box2dWorld::AddCollider(Collider& c) {
  if (c._state) return;
  auto state = std::make_unique<FixtureState>();
  state->owner = &c;
  state->order = _nextOrder++;
  c._state = state.get();
  _colliders.push_back(std::move(state));
  Attach(c);
}

void Box2dWorld::RemoveCollider(Collider& c) {
  FixtureState* s = c._state;
  if (!s) return;
  Detach(c, true);
  c._state = nullptr;
  std::erase_if(_colliders, [s](const auto& owned) { return owned.get() == s; });
}

PhysicsBody* Box2dWorld::HostOf(const Collider& c) const { return c._state ? c._state->hostBody : nullptr; }

void Box2dWorld::Attach(Collider& c) {
  FixtureState& s = *c._state;
  Transform& t = c.GetTransform();
  Vec3 lossy = t.WorldScale();
  Vec2 scale{lossy.x, lossy.y};
  ColliderShape shape = c.Shape();
  PhysicsBody* pb = HostFor(c);
  if (pb) {
    s.host = pb->_state->body;
    s.hostBody = pb;
  } else {
    Vec3 p = t.Position();
    float angle = glm::radians(t.AngleZ());
    b2BodyDef def;
    def.type = b2_staticBody;
    if (Usable(Finite(Vec2{p.x, p.y}), "position", c.Owner())) def.position.Set(p.x, p.y);
    if (Usable(Finite(angle), "angle", c.Owner())) def.angle = angle;
    s.host = _world.CreateBody(&def);
    s.hostBody = nullptr;
  }
  // The fixture sits in the object's frame, which is the host body's frame.
  ColliderShape local = shape.Scaled(scale);
  std::string unfit = Unfit(local, pb && !c.sensor);
  if (!unfit.empty()) {
    // Said once until the outline fits again; meanwhile it takes part as a point.
    if (!s.unfit)
      Log::Error("Physics: " + SceneOf(c.Owner()) + ": " + c.Owner()->Path() + ": " + ShapeText(shape, scale) + " " +
                 unfit + ", which the physics world cannot take; it takes part as a point at its object");
    local.offset = {0, 0};
    local.size = {0, 0};
    local.radius = 0;
  }
  s.unfit = !unfit.empty();
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef fd;
  if (local.kind == ColliderShape::Kind::Circle) {
    circle.m_p.Set(local.offset.x, local.offset.y);
    circle.m_radius = std::max(local.radius, MinHalfSize);
    fd.shape = &circle;
  } else {
    box.SetAsBox(std::max(local.size.x / 2, MinHalfSize), std::max(local.size.y / 2, MinHalfSize),
                 b2Vec2(local.offset.x, local.offset.y), 0.0f);
    fd.shape = &box;
  }
  // Triggers weigh nothing, so they do not shift the body's centre of mass.
  fd.density = c.sensor ? 0.0f : 1.0f;
  fd.friction = Friction;
  fd.isSensor = c.sensor;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  s.fixture = s.host->CreateFixture(&fd);
  s.builtShape = shape;
  s.builtScale = scale;
  s.builtTrigger = c.sensor;
  s.syncedVersion = t.Version();
  if (pb) ApplyMass(*pb);
  WakeAround(s.host);
}

void Box2dWorld::Detach(Collider& c, bool updateMass) {
  FixtureState& s = *c._state;
  if (!s.fixture) return;
  // Box2D wakes the bodies that touched the fixture as its contacts go.
  if (s.hostBody) {
    s.host->DestroyFixture(s.fixture);
    if (updateMass && s.hostBody->_state) ApplyMass(*s.hostBody);
  } else {
    _world.DestroyBody(s.host);
  }
  s.fixture = nullptr;
  s.host = nullptr;
  s.hostBody = nullptr;
}

void Box2dWorld::ApplyMass(PhysicsBody& pb) {
  if (!pb._state) return;
  b2Body* b = pb._state->body;
  if (b->GetType() != b2_dynamicBody) return;
  // Box2D spreads a mass from the fixtures' areas; keep its shape of glide, scaled to ours.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  // Contact impulses grow with the mass: beyond MaxMass they overflow a float and the body's
  // pose becomes NaN (and the inertia of one near 3e38 is infinite, which Box2D asserts on).
  float mass = std::isfinite(pb._mass) ? std::min(pb._mass, MaxMass) : MaxMass;
  if (md.mass > 0 && b->GetFixtureList()) {
    md.I *= mass / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass;
  b->SetMassData(&md);
}

void Box2dWorld::ApplyBodyType(PhysicsBody& pb) {
  if (!pb._state) return;
  pb._state->body->SetType(ToBox2d(pb._bodyType));
  ApplyMass(pb);
  pb._state->body->SetAwake(true);
}

void Box2dWorld::ApplyConstraints(PhysicsBody& pb) {
  if (!pb._state) return;
  b2Body* b = pb._state->body;
  pb._state->frozenPosition = b->GetPosition();
  if (b->IsFixedRotation() != pb._lockRotation) {
    b->SetFixedRotation(pb._lockRotation);  // this resets the mass to Box2D's own
    ApplyMass(pb);
  }
  b->SetAwake(true);
}

void Box2dWorld::ApplyGravityScale(PhysicsBody& pb) {
  if (!pb._state) return;
  pb._state->body->SetGravityScale(pb._gravityScale);
  pb._state->body->SetAwake(true);
}

void Box2dWorld::ApplyDamping(PhysicsBody& pb) {
  if (!pb._state) return;
  pb._state->body->SetLinearDamping(Damping(pb._linearDamping));
  pb._state->body->SetAngularDamping(Damping(pb._angularDamping));
}

Vec2 Box2dWorld::Velocity(const PhysicsBody& pb) const {
  if (!pb._state) return pb._velocity;
  b2Vec2 v = pb._state->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Box2dWorld::SetVelocity(PhysicsBody& pb, Vec2 velocity) {
  if (pb._state && Usable(Finite(velocity), "velocity", pb.Owner()))
    pb._state->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Box2dWorld::AngularVelocity(const PhysicsBody& pb) const {
  if (!pb._state) return pb._angularVelocity;
  return glm::degrees(pb._state->body->GetAngularVelocity());
}

void Box2dWorld::SetAngularVelocity(PhysicsBody& pb, float degreesPerSecond) {
  if (pb._state && Usable(Finite(degreesPerSecond), "velocity", pb.Owner()))
    pb._state->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

bool Box2dWorld::IsAwake(const PhysicsBody& pb) const { return pb._state && pb._state->body->IsAwake(); }

void Box2dWorld::WakeUp(PhysicsBody& pb) {
  if (pb._state) pb._state->body->SetAwake(true);
}

Vec2 Box2dWorld::Gravity() const {
  b2Vec2 g = _world.GetGravity();
  return {g.x, g.y};
}

void Box2dWorld::SetGravity(Vec2 gravity) {
  if (!Usable(Finite(gravity), "gravity", nullptr)) return;
  _world.SetGravity(b2Vec2(gravity.x, gravity.y));
  // Resting bodies would not notice the change.
  for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void Box2dWorld::WakeAround(b2Body* body) {
  // A body put somewhere by hand does not wake sleeping bodies it now touches; wake them here.
  b2AABB box;
  bool any = false;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB a;
    f->GetShape()->ComputeAABB(&a, body->GetTransform(), 0);
    if (any)
      box.Combine(a);
    else
      box = a;
    any = true;
  }
  if (!any) return;
  Waker waker(body);
  _world.QueryAABB(&waker, box);
}

void Box2dWorld::PushIfMoved(PhysicsBody& pb) {
  BodyState& s = *pb._state;
  Transform& t = pb.GetTransform();
  unsigned version = t.Version();
  if (version == s.syncedVersion) return;
  s.syncedVersion = version;
  b2Body* b = s.body;
  Vec3 p = t.Position();
  float angle = NearestAngle(glm::radians(t.AngleZ()), b->GetAngle());
  b2Vec2 now = b->GetPosition();
  if (Near(p.x, now.x) && Near(p.y, now.y) && Near(angle, b->GetAngle())) return;
  if (!Usable(Finite(Vec2{p.x, p.y}) && Finite(angle), "position", pb.Owner())) return;
  b2Vec2 target(p.x, p.y);
  b->SetTransform(target, angle);
  b->SetAwake(true);
  s.frozenPosition = target;
  WakeAround(b);
}

void Box2dWorld::WriteBack(PhysicsBody& pb) {
  BodyState& s = *pb._state;
  b2Body* b = s.body;
  b2BodyType type = b->GetType();
  Transform& t = pb.GetTransform();
  if (type == b2_staticBody) return;
  if (type == b2_kinematicBody) {
    if (!b->IsAwake() || (b->GetLinearVelocity().LengthSquared() == 0 && b->GetAngularVelocity() == 0)) return;
  } else if (!b->IsAwake() && t.Version() == s.syncedVersion) {
    return;  // resting, and no parent's write moved it in this pass
  }
  Vec3 now = t.Position();
  b2Vec2 p = b->GetPosition();
  if (now.x != p.x || now.y != p.y) t.SetPosition({p.x, p.y, now.z});
  float degrees = glm::degrees(b->GetAngle());
  if (std::abs(std::remainder(degrees - t.AngleZ(), 360.0f)) > 1e-4f) t.SetRotation(RotationZ(WrapAngle360(degrees)));
  s.syncedVersion = t.Version();
}

void Box2dWorld::Sync() {
  for (auto& b : _bodies) PushIfMoved(*b->owner);
  for (auto& f : _colliders) {
    Collider* c = f->owner;
    FixtureState& s = *f;
    if (!s.fixture) {
      Attach(*c);
      continue;
    }
    Transform& t = c->GetTransform();
    unsigned version = t.Version();
    bool moved = version != s.syncedVersion;
    Vec2 scale = s.builtScale;
    if (moved) {
      Vec3 lossy = t.WorldScale();
      scale = {lossy.x, lossy.y};
    }
    if (scale != s.builtScale || c->sensor != s.builtTrigger || !(c->Shape() == s.builtShape)) {
      Detach(*c, true);
      Attach(*c);
      continue;
    }
    if (!moved) continue;
    s.syncedVersion = version;
    if (s.hostBody) continue;  // the body moved it
    b2Body* host = s.host;
    Vec3 p = t.Position();
    float angle = NearestAngle(glm::radians(t.AngleZ()), host->GetAngle());
    b2Vec2 now = host->GetPosition();
    if (Near(p.x, now.x) && Near(p.y, now.y) && Near(angle, host->GetAngle())) continue;
    if (!Usable(Finite(Vec2{p.x, p.y}) && Finite(angle), "position", c->Owner())) continue;
    host->SetTransform(b2Vec2(p.x, p.y), angle);
    WakeAround(host);
  }
}

void Box2dWorld::Step() {
  Sync();
  for (auto& state : _bodies) {
    PhysicsBody* pb = state->owner;
    if (!pb->_lockX && !pb->_lockY) continue;
    b2Body* b = pb->_state->body;
    b2Vec2 v = b->GetLinearVelocity();
    if (pb->_lockX) v.x = 0;
    if (pb->_lockY) v.y = 0;
    b->SetLinearVelocity(v);
  }
  _world.Step(Time::PhysicsStep, VelocityIterations, PositionIterations);
  // Contacts can still nudge a frozen axis within the step; put it back.
  for (auto& state : _bodies) {
    PhysicsBody* pb = state->owner;
    if (!pb->_lockX && !pb->_lockY) continue;
    b2Body* b = pb->_state->body;
    b2Vec2 p = b->GetPosition();
    b2Vec2 want = p;
    b2Vec2 v = b->GetLinearVelocity();
    if (pb->_lockX) {
      want.x = pb->_state->frozenPosition.x;
      v.x = 0;
    }
    if (pb->_lockY) {
      want.y = pb->_state->frozenPosition.y;
      v.y = 0;
    }
    if (want != p) b->SetTransform(want, b->GetAngle());
    b->SetLinearVelocity(v);
  }
  // Parents first: a parent's write moves its children's transforms, and a child body's own
  // write must come after that so it keeps the pose it simulated.
  _writeOrder.clear();
  for (auto& state : _bodies) _writeOrder.emplace_back(Depth(state->owner->Owner()), state->owner);
  std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, pb] : _writeOrder) WriteBack(*pb);
}

int Box2dWorld::Advance(float deltaTime) {
  if (!(deltaTime > 0)) return 0;
  const double h = Time::PhysicsStep;
  _accumulator += deltaTime;
  int steps = 0;
  // The small allowance keeps float frame times (1/60 s) from losing a step to rounding.
  while (_accumulator + 1e-6 >= h && steps < PhysicsWorld::MaxStepsPerFrame) {
    Step();
    _accumulator -= h;
    ++steps;
  }
  if (_accumulator >= h) _accumulator = 0;  // a stall: drop the backlog rather than fast-forward
  if (_accumulator < 0) _accumulator = 0;
  return steps;
}

Collider* Box2dWorld::ColliderAt(Vec2 point) {
  Sync();
  b2Vec2 p(point.x, point.y);
  PointQuery query(p);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  _world.QueryAABB(&query, box);
  Collider* best = nullptr;
  for (Collider* c : query.hits)
    if (c && (!best || c->_state->order < best->_state->order)) best = c;
  return best;
}

}  // namespace engine
