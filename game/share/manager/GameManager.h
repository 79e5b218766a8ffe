#pragma once
#include "engine/core/Component.h"

namespace engine {
class TypeInfo;
}

namespace game {

/// Locks the screen to portrait and applies the player's text size and motion at the start.
class GameManager : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type) {}

 protected:
  void OnCreate() override;
};

}  // namespace game
