/*
 * Places a collider's outline in the world from its object's current transform and answers bounds
 * and point tests from that, without asking the simulation. The shown and hidden hooks add the
 * collider to the backend and remove it; `_state` is non-null only while it is there.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBackend.h"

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
  Vec3 lossy = t.WorldScale();
  Placed out;
  out.shape = c.Shape().Scaled({lossy.x, lossy.y});
  out.z = p.z;
  double a = glm::radians(static_cast<double>(t.AngleZ()));
  out.cos = static_cast<float>(std::cos(a));
  out.sin = static_cast<float>(std::sin(a));
  // Quarter turns leave tiny leftovers; clear them so turned boxes keep exact edges and
  // touching boxes still touch.
  for (float* v : {&out.cos, &out.sin}) {
    // At 90 degrees the cosine comes out near 6e-17, not 0; without this a turned box's bounds
    // could grow by a sliver. The next line likewise snaps values almost at 1 or -1.
    if (std::abs(*v) < 1e-6f) *v = 0;
    if (std::abs(*v) > 1 - 1e-7f) *v = *v < 0 ? -1.0f : 1.0f;
  }
  Vec2 o = out.shape.offset;
  // The offset is already scaled and now turns with the object: (1, 0) at 90 degrees puts the
  // centre at (p.x, p.y + 1).
  out.center = {p.x + out.cos * o.x - out.sin * o.y, p.y + out.sin * o.x + out.cos * o.y};
  return out;
}

}  // namespace

// `_state` is not copied, because that handle belongs to the original's shape in the world.
Collider::Collider(const Collider& other) : Component(other), sensor(other.sensor) {}

Collider::~Collider() {
  // At exit the world may be destroyed before the collider, so Alive is asked before Get.
  if (_state && PhysicsBackend::Alive()) PhysicsBackend::Get().RemoveCollider(*this);
  _state = nullptr;
}

void Collider::OnShown() { PhysicsBackend::Get().AddCollider(*this); }
void Collider::OnHidden() { PhysicsBackend::Get().RemoveCollider(*this); }

PhysicsBody* Collider::Body() const { return _state ? PhysicsBackend::Get().HostOf(*this) : nullptr; }

Bounds3 Collider::Bounds() const {
  if (!Owner()) return {};
  Placed p = Place(*this);
  Vec2 half;
  if (p.shape.kind == ColliderShape::Kind::Circle) {
    half = {p.shape.radius, p.shape.radius};
  } else {
    Vec2 h = p.shape.size * 0.5f;
    float c = std::abs(p.cos), s = std::abs(p.sin);
    // Half sizes of the upright box around the turned one: a 4 x 2 box at 90 degrees has h = (2,
    // 1), c = 0, s = 1 and gives (1, 2).
    half = {c * h.x + s * h.y, s * h.x + c * h.y};
  }
  return {{p.center.x, p.center.y, p.z}, {half.x, half.y, 0}};
}

bool Collider::Contains(Vec2 worldPoint) const {
  if (!IsEnabledInTree()) return false;
  Placed p = Place(*this);
  Vec2 d = worldPoint - p.center;
  if (p.shape.kind == ColliderShape::Kind::Circle) return glm::dot(d, d) <= p.shape.radius * p.shape.radius;
  // Into the box's own axes.
  Vec2 local{p.cos * d.x + p.sin * d.y, -p.sin * d.x + p.cos * d.y};
  Vec2 h = p.shape.size * 0.5f;
  return std::abs(local.x) <= h.x && std::abs(local.y) <= h.y;
}

bool Collider::BoundsIntersect(const Bounds3& a, const Bounds3& b) {
  Vec3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
  for (int i = 0; i < 3; ++i)
    if (aMin[i] > bMax[i] || bMin[i] > aMax[i]) return false;
  return true;
}

void Collider::Report(ObjectReport& report) const {
  if (report.rect || report.worldBox || !Owner()) return;
  Bounds3 b = Bounds();
  report.worldBox = ObjectReport::WorldBox{b.Min(), b.Max()};
}

}  // namespace engine
