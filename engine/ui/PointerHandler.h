#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

/// Mixed into a component that takes UI pointer events. The dispatcher sends an event to the
/// nearest object, from the hit element up through its parents, with a handler for it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Bit set of (1 << PointerEventType) this handler takes.
  virtual unsigned PointerEventsTaken() const = 0;
  /// Called by the dispatcher with one event of a type it takes, in the UI event step.
  virtual void OnPointerEvent(PointerEventType type, PointerEvent& event) = 0;
  /// The bit of one event type in PointerEventsTaken.
  static constexpr unsigned Bit(PointerEventType t) { return 1u << static_cast<unsigned>(t); }
};

}  // namespace engine
