#pragma once
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent.
/// World values are derived through the parents and cached until something above moves.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : _owner(owner) {}

  Vec3 LocalPosition() const { return _localPosition; }
  Quat LocalRotation() const { return _localRotation; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  /// The local z angle in [0, 360).
  float LocalAngleZ() const { return engine::AngleZ(_localRotation); }

  Vec3 Position() const;
  Quat Rotation() const;
  /// The world z angle in [0, 360).
  float AngleZ() const;
  /// World scale along the object's own axes (the product of the local scales).
  Vec3 WorldScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  /// Turns about the object's own z axis.
  void RotateZ(float degrees) { SetLocalRotation(_localRotation * RotationZ(degrees)); }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 ToWorld(const Vec3& local) const;
  Vec3 ToLocal(const Vec3& world) const;

  SceneObject* Owner() const { return _owner; }
  /// Bumped by every change of this transform or one above it.
  unsigned Version() const;

 private:
  friend class SceneObject;
  void MarkDirty();
  const Transform* ParentTransform() const;

  SceneObject* _owner;
  Vec3 _localPosition{0, 0, 0};
  Quat _localRotation{1, 0, 0, 0};
  Vec3 _localScale{1, 1, 1};
  mutable Mat4 _world{1.0f};
  mutable bool _dirty = true;
  mutable unsigned _version = 1;
};

}  // namespace engine
