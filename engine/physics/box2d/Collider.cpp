/*
 * Ties a collider's time in the Box2D world to its enable and disable hooks, and answers geometry
 * questions without asking that world. Bounds, OverlapPoint and Report work through Place from the
 * transform as it stands now, so they need no sync first. The fixture itself catches up with a
 * moved transform only in Box2dWorld::Sync.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/box2d/Box2dWorld.h"
#include "engine/physics/box2d/FixtureState.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The shape as it lies in the world now: centre, scaled outline and the z angle's cosine and sine.
struct Placed {
  ColliderShape shape;
  Vec2 center;
  float cos = 1, sin = 0;
  float z = 0;
};

Placed Place(const Collider& c) {
  const Transform& t = c.GetTransform();
  Vec3 p = t.Position();
  Vec3 lossy = t.LossyScale();
  Placed out;
  out.shape = c.Shape().Scaled({lossy.x, lossy.y});
  out.z = p.z;
  double a = glm::radians(static_cast<double>(t.AngleZ()));
  out.cos = static_cast<float>(std::cos(a));
  out.sin = static_cast<float>(std::sin(a));
  // Quarter turns leave tiny leftovers; clear them so turned boxes keep exact edges and
  // touching boxes still touch.
  for (float* v : {&out.cos, &out.sin}) {
    if (std::abs(*v) < 1e-6f) *v = 0;
    if (std::abs(*v) > 1 - 1e-7f) *v = *v < 0 ? -1.0f : 1.0f;
  }
  // The offset is already scaled and turns with the object: at (5, 2) turned 90 degrees, an offset
  // of (1, 0) puts the centre at (5, 3).
  Vec2 o = out.shape.offset;
  out.center = {p.x + out.cos * o.x - out.sin * o.y, p.y + out.sin * o.x + out.cos * o.y};
  return out;
}

}  // namespace

Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
  if (!_state) return;
  if (Box2dWorld::Alive())
    Box2dWorld::Get().RemoveCollider(*this);
  else
    delete _state;
  _state = nullptr;
}

void Collider::OnEnable() { Box2dWorld::Get().AddCollider(*this); }
void Collider::OnDisable() { Box2dWorld::Get().RemoveCollider(*this); }

// Null also for a collider in the world that sits on a static body of its own.
PhysicsBody* Collider::AttachedBody() const { return _state ? _state->hostBody : nullptr; }

Bounds3 Collider::Bounds() const {
  if (!Owner()) return {};
  Placed p = Place(*this);
  Vec2 half;
  if (p.shape.kind == ColliderShape::Kind::Circle) {
    half = {p.shape.radius, p.shape.radius};
  } else {
    Vec2 h = p.shape.size * 0.5f;
    // Projects the turned box onto the world axes: a 4 by 2 box at 90 degrees has h (2, 1), c 0
    // and s 1, so half is (1, 2).
    float c = std::abs(p.cos), s = std::abs(p.sin);
    half = {c * h.x + s * h.y, s * h.x + c * h.y};
  }
  return {{p.center.x, p.center.y, p.z}, {half.x, half.y, 0}};
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
  if (!IsActiveAndEnabled()) return false;
  Placed p = Place(*this);
  Vec2 d = worldPoint - p.center;
  if (p.shape.kind == ColliderShape::Kind::Circle) return glm::dot(d, d) <= p.shape.radius * p.shape.radius;
  // Into the box's own axes.
  Vec2 local{p.cos * d.x + p.sin * d.y, -p.sin * d.x + p.cos * d.y};
  Vec2 h = p.shape.size * 0.5f;
  return std::abs(local.x) <= h.x && std::abs(local.y) <= h.y;
}

bool Collider::BoundsIntersect(const Bounds3& a, const Bounds3& b) {
  // Touching edges count as meeting. z is tested too and Bounds has no depth, so colliders at
  // different z never intersect here.
  Vec3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
  for (int i = 0; i < 3; ++i)
    if (aMin[i] > bMax[i] || bMin[i] > aMax[i]) return false;
  return true;
}

void Collider::Report(ObjectReport& report) const {
  const Camera* camera = Camera::Main();
  if (report.rect || !camera || !Owner()) return;
  Bounds3 b = Bounds();
  Vec3 lo = camera->WorldToScreenPoint(b.Min()), hi = camera->WorldToScreenPoint(b.Max());
  // Projection can reverse the corners' order on an axis; sorting them keeps the width and height
  // from going negative.
  Vec2 a = glm::min(Vec2(lo), Vec2(hi)), z = glm::max(Vec2(lo), Vec2(hi));
  report.rect = Rect{a.x, a.y, z.x - a.x, z.y - a.y};
}

}  // namespace engine
