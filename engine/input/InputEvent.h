#pragma once
#include <string>

namespace engine {

/// One platform event in the engine's own terms. Positions are screen points of the game view
/// (pixels, origin bottom left, y up). The same shape is read from and written to the
/// --replay/--record files.
struct InputEvent {
  enum class Type {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    Quit,
    Background,  // the app went to the background (minimised, hidden, Android pause)
    Foreground,
    Resize,      // x, y hold the new drawable size in pixels
    MouseWheel,  // `wheel` holds the turn; the pointer stays where the last mouse event put it
  };
  Type type = Type::MouseMove;
  int id = 0;  // touch id; mouse button (1 = primary)
  float x = 0, y = 0;
  std::string key;   // "back", "f11", "enter", ... for key events
  bool alt = false;  // Alt held (key events)
  float wheel = 0;   // mouse wheel: notches turned, positive away from the player (up)
};

const char* InputEventTypeName(InputEvent::Type type);
/// Parses a type name of the replay format ("touch_down"); false when unknown.
bool ParseInputEventType(const std::string& name, InputEvent::Type& out);

}  // namespace engine
