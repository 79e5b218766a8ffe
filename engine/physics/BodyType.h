#pragma once

namespace engine {

/// How a PhysicsBody takes part in the simulation.
enum class BodyType {
  Dynamic,    ///< moved by gravity, its velocity and contacts
  Kinematic,  ///< follows its transform (or its own velocity); pushes dynamic bodies, is never pushed
  Static,     ///< stays where its transform puts it
};

}  // namespace engine
