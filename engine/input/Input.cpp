#include "engine/input/Input.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {
struct State {
  std::vector<Touch> touches;
  std::vector<std::pair<int, TouchPhase>> pendingEnds;  // fingers that ended in the frame they began
  Vec2 mouse{0, 0};
  bool held = false, down = false, up = false;
  std::set<std::string> keysDown;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
Vec2 Input::MousePosition() { return S().mouse; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
bool Input::GetKeyDown(const std::string& key) { return S().keysDown.count(key) > 0; }

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  State& s = S();
  // Touches that ended last frame are gone; the rest rest until an event moves them.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
    for (auto& [id, phase] : s.pendingEnds)
      if (id == t.fingerId) t.phase = phase;
  }
  s.pendingEnds.clear();
  s.down = s.up = false;
  s.keysDown.clear();
  for (const InputEvent& e : events) {
    Vec2 p{e.x, e.y};
    auto find = [&](int id) {
      return std::find_if(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    switch (e.type) {
      case InputEvent::Type::TouchDown: {
        auto it = find(e.id);
        if (it != s.touches.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Cancelled) {
          it->position = p;  // a repeated down for a live finger is a move
          break;
        }
        s.touches.push_back({e.id, p, {0, 0}, TouchPhase::Began});
        break;
      }
      case InputEvent::Type::TouchMove: {
        auto it = find(e.id);
        if (it == s.touches.end()) break;
        it->deltaPosition += p - it->position;
        it->position = p;
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        break;
      }
      case InputEvent::Type::TouchUp:
      case InputEvent::Type::TouchCancel: {
        auto it = find(e.id);
        if (it == s.touches.end()) break;
        it->position = p;
        // A tap that began and ended within one frame still shows as began this frame;
        // it ends in the next one.
        if (it->phase == TouchPhase::Began) {
          s.pendingEnds.emplace_back(e.id, e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled);
          break;
        }
        it->phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
        break;
      }
      case InputEvent::Type::MouseMove: s.mouse = p; break;
      case InputEvent::Type::MouseDown:
        s.mouse = p;
        if (e.id == 1 || e.id == 0) {
          if (!s.held) s.down = true;
          s.held = true;
        }
        break;
      case InputEvent::Type::MouseUp:
        s.mouse = p;
        if ((e.id == 1 || e.id == 0) && s.held) {
          s.held = false;
          s.up = true;
        }
        break;
      case InputEvent::Type::KeyDown:
        s.keysDown.insert(e.key);
        // Alt+Enter is one chord: it reads as its own key.
        if (e.alt) s.keysDown.insert("alt+" + e.key);
        break;
      default: break;
    }
  }
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
