#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

/// The one physics world, shared by every loaded scene. It runs in fixed steps of
/// Time::PhysicsStep from the frame's physics step (InstallPhysics). Units are world units,
/// seconds and kilograms; gravity starts at (0, -9.81).
class PhysicsWorld {
 public:
  /// A slow frame runs at most this many steps; time beyond them is dropped, not carried over.
  static constexpr int MaxStepsPerFrame = 5;

  static Vec2 Gravity();
  static void SetGravity(Vec2 gravity);

  /// Adds a frame's time and runs the fixed steps now due; returns how many ran.
  static int Advance(float deltaTime);
  /// One fixed step: moved transforms go into their bodies, the world moves, and dynamic bodies
  /// write their poses back to their transforms.
  static void Step();
  /// Takes up transforms moved by hand at once (and collider changes), so that contacts and
  /// world queries in this same frame see them. Steps do this by themselves.
  static void SyncNow();

  /// The enabled collider whose shape holds the point (edges count), triggers included; the
  /// earliest enabled one when several do; nullptr when none does.
  static Collider* ColliderAt(Vec2 worldPoint);
  /// Bodies in the simulation: one per enabled PhysicsBody, and one per enabled collider on an
  /// object without a PhysicsBody.
  static int BodyCount();

  /// Drops time carried over between frames and restores the default gravity (a new run).
  static void Reset();
};

}  // namespace engine
