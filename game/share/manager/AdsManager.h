#pragma once
#include "engine/core/Component.h"

namespace engine {
class TypeInfo;
}

namespace game {

/// A placeholder a scene may carry; it does nothing.
class AdsManager : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type) {}

 protected:
  void OnFirstFrame() override {}
  void OnFrame() override {}
};

}  // namespace game
