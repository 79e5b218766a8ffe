#pragma once
#include "engine/core/Component.h"

namespace engine {

class TypeInfo;

/// Clips the drawing and the hit test of its descendants to its rectangle (a scroll viewport).
class UIClip : public Component {
 public:
  static void Describe(TypeInfo& type);

 protected:
  void OnShown() override;
  void OnHidden() override;
};

}  // namespace engine
