#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class TypeInfo;

/// Passes the pointer events of its element to listeners, one entry per event type.
class PointerEventRelay : public Component, public PointerHandler {
 public:
  static void Describe(TypeInfo& type);

  struct Entry {
    PointerEventType eventType = PointerEventType::Down;
    UIEvent<PointerEvent&> callback;
  };
  std::vector<Entry> entries;

  unsigned PointerEventsTaken() const override;
  void OnPointerEvent(PointerEventType type, PointerEvent& event) override;
};

}  // namespace engine
