#pragma once
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent.
/// World values are derived through the parents and cached until something above moves.
class Transform {
 public:
  /// Each SceneObject owns its own; it is never made apart from one.
  explicit Transform(SceneObject* owner) : _owner(owner) {}

  /// Position in its parent's space (world space for a root).
  Vec3 LocalPosition() const { return _localPosition; }
  /// Rotation relative to its parent.
  Quat LocalRotation() const { return _localRotation; }
  /// Scale relative to its parent.
  Vec3 LocalScale() const { return _localScale; }
  /// Moves it within its parent; it and everything below take the new world pose at once.
  void SetLocalPosition(const Vec3& p);
  /// Turns it within its parent; it and everything below follow at once.
  void SetLocalRotation(const Quat& q);
  /// Scales it within its parent; it and everything below follow at once.
  void SetLocalScale(const Vec3& s);
  /// The local z angle in [0, 360).
  float LocalAngleZ() const { return engine::AngleZ(_localRotation); }

  /// Position in the world, through every parent.
  Vec3 Position() const;
  /// Rotation in the world, through every parent.
  Quat Rotation() const;
  /// The world z angle in [0, 360).
  float AngleZ() const;
  /// World scale along the object's own axes (the product of the local scales).
  Vec3 WorldScale() const;
  /// Puts it at a world position, whatever its parents are.
  void SetPosition(const Vec3& p);
  /// Gives it a world rotation, whatever its parents are.
  void SetRotation(const Quat& q);
  /// Moves it by a world offset.
  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  /// Turns about the object's own z axis.
  void RotateZ(float degrees) { SetLocalRotation(_localRotation * RotationZ(degrees)); }

  /// Maps its local space to the world; valid until something above it moves.
  const Mat4& LocalToWorld() const;
  /// Maps the world to its local space.
  Mat4 WorldToLocal() const;
  /// A point of its local space in the world.
  Vec3 ToWorld(const Vec3& local) const;
  /// A world point in its local space.
  Vec3 ToLocal(const Vec3& world) const;

  /// The object this is the pose of.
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
