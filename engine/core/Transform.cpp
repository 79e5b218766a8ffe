/*
 * Keeps a local pose and derives the world matrix from the parent chain on demand. Setters change
 * the local values and call MarkDirty(), which invalidates the whole subtree; LocalToWorld()
 * rebuilds the matrix at the next read. World setters convert into the parent's space and then use
 * the local setters, so they invalidate in the same way.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
  SceneObject* parent = _owner ? _owner->Parent() : nullptr;
  return parent ? &parent->GetTransform() : nullptr;
}

// Does not stop at children that are already dirty, because their version must still rise.
void Transform::MarkDirty() {
  _dirty = true;
  ++_version;
  if (!_owner) return;
  for (int i = 0; i < _owner->ChildCount(); ++i) {
    Transform& t = _owner->Child(i)->GetTransform();
    t.MarkDirty();
  }
}

unsigned Transform::Version() const { return _version; }

void Transform::SetLocalPosition(const Vec3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  _localRotation = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  _localScale = s;
  MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
  if (_dirty) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // x = 5, local x = 1 lands at 7.
    Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.0f), _localScale);
    const Transform* parent = ParentTransform();
    _world = parent ? parent->LocalToWorld() * local : local;
    _dirty = false;
  }
  return _world;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::ToWorld(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::ToLocal(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1.0f)); }

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * _localRotation : _localRotation;
}

float Transform::AngleZ() const { return engine::AngleZ(Rotation()); }

Vec3 Transform::WorldScale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->WorldScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vec3& p) {
  const Transform* parent = ParentTransform();
  SetLocalPosition(parent ? parent->ToLocal(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  const Transform* parent = ParentTransform();
  // Undoes the parent's rotation on the left, matching the order in Rotation(): parent *
  // (inverse(parent) * q) = q.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

}  // namespace engine
