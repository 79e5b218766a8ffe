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

  /// One event type and the listeners it is passed to.
  struct Entry {
    /// The event type passed on.
    PointerEventType eventType = PointerEventType::Down;
    /// Called with the event; listeners may change it.
    UIEvent<PointerEvent&> callback;
  };
  /// The types passed on; a type with no entry goes on to the handler above.
  std::vector<Entry> entries;

  unsigned PointerEventsTaken() const override;
  void OnPointerEvent(PointerEventType type, PointerEvent& event) override;
};

}  // namespace engine
