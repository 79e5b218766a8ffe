/*
 * Translates between event types and their text names in the replay format through one table.
 * InputRecorder writes a name with the first function and InputScript reads it back with the
 * second, so both directions stay in step.
 */
#include "engine/input/InputEvent.h"

namespace engine {
namespace {
struct Name {
  InputEvent::Type type;
  const char* name;
};
// A new event type needs a row here; without one its name is "unknown", which ParseInputEventType
// does not accept.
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

bool ParseInputEventType(const std::string& name, InputEvent::Type& out) {
  // The match is exact and case-sensitive, and out keeps its old value when no row fits.
  for (auto& n : names)
    if (name == n.name) {
      out = n.type;
      return true;
    }
  return false;
}

}  // namespace engine
