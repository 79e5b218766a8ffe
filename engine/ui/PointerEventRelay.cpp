/*
 * Connects the event types named in scene data to listeners added by code. The codec turns each
 * scene entry into a typed slot, the slots decide which events the component claims from the
 * dispatcher, and an arriving event is fired on the slots of its type.
 */
#include "engine/ui/PointerEventRelay.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// One relay entry in a scene file: {"eventType": "Down"}. Its listeners are added by code.
template <>
struct FieldCodec<PointerEventRelay::Entry> {
  static bool Read(const SceneValue& v, PointerEventRelay::Entry& out, FieldContext&) {
    static const std::pair<const char*, PointerEventType> names[] = {
        {"Down", PointerEventType::Down},   {"Up", PointerEventType::Up},
        {"Click", PointerEventType::Click}, {"Enter", PointerEventType::Enter},
        {"Exit", PointerEventType::Exit},   {"DragStart", PointerEventType::DragStart},
        {"Drag", PointerEventType::Drag},   {"DragEnd", PointerEventType::DragEnd}};
    if (!v.IsObject() || !v.Get("eventType").IsString()) return false;
    // A key other than eventType rejects the entry instead of being ignored.
    for (const std::string& key : v.Keys())
      if (key != "eventType") return false;
    std::string name = v.Get("eventType").AsString();
    for (auto& [n, type] : names)
      if (name == n) {
        out.eventType = type;
        return true;
      }
    return false;
  }
  static const char* Expected() {
    return "{\"eventType\": \"Down\"|\"Up\"|\"Click\"|\"Enter\"|\"Exit\"|\"BeginDrag\"|\"Drag\"|\"EndDrag\"}";
  }
  static void Remap(PointerEventRelay::Entry&, const RemapTable&) {}
};

void PointerEventRelay::Describe(TypeInfo& type) { type.Field("entries", &PointerEventRelay::entries); }

// Worked out anew on each call, so entries added at run time count at the next query. Without
// entries it is 0 and events pass on to a parent.
unsigned PointerEventRelay::PointerEventsTaken() const {
  unsigned bits = 0;
  for (const Entry& e : entries) bits |= Bit(e.eventType);
  return bits;
}

// Fire calls its own copy of the listeners, so an entry may move in memory meanwhile.
void PointerEventRelay::OnPointerEvent(PointerEventType type, PointerEvent& event) {
  // Listeners may add entries; walk by index over the entries there were.
  for (size_t i = 0, n = entries.size(); i < n && i < entries.size(); ++i)
    if (entries[i].eventType == type) entries[i].callback.Fire(event);
}

}  // namespace engine
