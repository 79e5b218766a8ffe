/*
 * Translates between event types and their replay names through one table, and limits pointer
 * positions before they are used. Both name functions search the same table from its start, so a
 * name written for a listed type parses back to that type.
 */
#include "engine/input/InputEvent.h"

#include <algorithm>

namespace engine {
namespace {
struct Name {
  InputEvent::Type type;
  const char* name;
};
// A type without a row here is written as "unknown", a name that ParseInputEventType refuses, so a
// new enumerator needs its own row.
constexpr Name names[] = {
    {InputEvent::Type::TouchDown, "touch_down"},  {InputEvent::Type::TouchMove, "touch_move"},
    {InputEvent::Type::TouchUp, "touch_up"},      {InputEvent::Type::TouchCancel, "touch_cancel"},
    {InputEvent::Type::MouseMove, "mouse_move"},  {InputEvent::Type::MouseDown, "mouse_down"},
    {InputEvent::Type::MouseUp, "mouse_up"},      {InputEvent::Type::KeyDown, "key_down"},
    {InputEvent::Type::KeyUp, "key_up"},          {InputEvent::Type::Quit, "quit"},
    {InputEvent::Type::Background, "background"}, {InputEvent::Type::Foreground, "foreground"},
    {InputEvent::Type::Resize, "resize"},         {InputEvent::Type::MouseWheel, "mouse_wheel"},
};
}  // namespace

const char* InputEventTypeName(InputEvent::Type type) {
  for (auto& n : names)
    if (n.type == type) return n.name;
  return "unknown";
}

// On an unknown name `out` keeps the value it had.
bool ParseInputEventType(const std::string& name, InputEvent::Type& out) {
  for (auto& n : names)
    if (name == n.name) {
      out = n.type;
      return true;
    }
  return false;
}

void KeepPointersInReach(std::vector<InputEvent>& events, float viewWidth, float viewHeight) {
  for (InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::TouchDown:
      case InputEvent::Type::TouchMove:
      case InputEvent::Type::TouchUp:
      case InputEvent::Type::TouchCancel:
      case InputEvent::Type::MouseMove:
      case InputEvent::Type::MouseDown:
      case InputEvent::Type::MouseUp:
        // With a width of 540, x stays within -540 to 1080. Resize is left out of these cases
        // because its x and y hold a size, not a position.
        e.x = std::clamp(e.x, -viewWidth, 2 * viewWidth);
        e.y = std::clamp(e.y, -viewHeight, 2 * viewHeight);
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
