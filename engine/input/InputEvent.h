#pragma once
#include <string>
#include <vector>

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
  /// What happened.
  Type type = Type::MouseMove;
  /// The finger of a touch event; the button of a mouse event (1 = primary).
  int id = 0;
  /// Where, in screen points (for Resize: the new size in pixels).
  float x = 0, y = 0;
  /// The key of a key event ("back", "f11", "enter" ...).
  std::string key;
  /// Alt was held (key events).
  bool alt = false;
  /// Notches the wheel turned, positive away from the player (MouseWheel).
  float wheel = 0;
};

/// The name of a type in the replay format ("touch_down").
const char* InputEventTypeName(InputEvent::Type type);
/// Parses a type name of the replay format ("touch_down"); false when unknown.
bool ParseInputEventType(const std::string& name, InputEvent::Type& out);
/// Holds the positions of the touch and mouse events to the view and one view's size beyond
/// each of its edges (a view of `viewWidth` x `viewHeight`), before anything reads them: a
/// pointer further off means nothing more, and a huge one (a replay may hold any finite float)
/// overflows what is worked out from it, a swipe's speed or a list's position.
void KeepPointersInReach(std::vector<InputEvent>& events, float viewWidth, float viewHeight);

}  // namespace engine
