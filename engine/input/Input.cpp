#include "engine/input/Input.h"

#include <set>
#include <unordered_map>

namespace engine {
namespace {
struct State {
  std::vector<Touch> touches;
  // The first touch of each finger id, so that a frame of many fingers costs linear time.
  std::unordered_map<int, size_t> touchAt;
  std::unordered_map<int, TouchState> pendingEnds;  // fingers that ended in the frame they began
  Vec2 mouse{0, 0};
  bool held = false, down = false, up = false;
  float wheel = 0;
  std::set<std::string> keysDown;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::vector<Touch>& Input::Touches() { return S().touches; }
Vec2 Input::MousePosition() { return S().mouse; }
bool Input::ButtonPressed(int button) { return button == 0 && S().down; }
bool Input::ButtonHeld(int button) { return button == 0 && S().held; }
bool Input::ButtonReleased(int button) { return button == 0 && S().up; }
float Input::WheelTurn() { return S().wheel; }
bool Input::KeyPressed(const std::string& key) { return S().keysDown.count(key) > 0; }

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  State& s = S();
  // Touches that ended last frame are gone; the rest rest until an event moves them.
  std::erase_if(s.touches,
                [](const Touch& t) { return t.state == TouchState::Up || t.state == TouchState::Cancelled; });
  s.touchAt.clear();
  for (size_t i = 0; i < s.touches.size(); ++i) {
    Touch& t = s.touches[i];
    t.state = TouchState::Held;
    t.movement = {0, 0};
    if (auto ended = s.pendingEnds.find(t.id); ended != s.pendingEnds.end()) t.state = ended->second;
    s.touchAt.emplace(t.id, i);
  }
  s.pendingEnds.clear();
  s.down = s.up = false;
  s.wheel = 0;
  s.keysDown.clear();
  for (const InputEvent& e : events) {
    Vec2 p{e.x, e.y};
    auto find = [&](int id) {
      auto at = s.touchAt.find(id);
      return at == s.touchAt.end() ? s.touches.end() : s.touches.begin() + static_cast<std::ptrdiff_t>(at->second);
    };
    switch (e.type) {
      case InputEvent::Type::TouchDown: {
        auto it = find(e.id);
        if (it != s.touches.end() && it->state != TouchState::Up && it->state != TouchState::Cancelled) {
          it->position = p;  // a repeated down for a live finger is a move
          break;
        }
        s.touchAt.emplace(e.id, s.touches.size());
        s.touches.push_back({e.id, p, {0, 0}, TouchState::Down});
        break;
      }
      case InputEvent::Type::TouchMove: {
        auto it = find(e.id);
        if (it == s.touches.end()) break;
        it->movement += p - it->position;
        it->position = p;
        if (it->state == TouchState::Held) it->state = TouchState::Moved;
        break;
      }
      case InputEvent::Type::TouchUp:
      case InputEvent::Type::TouchCancel: {
        auto it = find(e.id);
        if (it == s.touches.end()) break;
        it->position = p;
        // A tap that began and ended within one frame still shows as began this frame;
        // it ends in the next one.
        if (it->state == TouchState::Down) {
          s.pendingEnds[e.id] = e.type == InputEvent::Type::TouchUp ? TouchState::Up : TouchState::Cancelled;
          break;
        }
        it->state = e.type == InputEvent::Type::TouchUp ? TouchState::Up : TouchState::Cancelled;
        break;
      }
      case InputEvent::Type::MouseMove:
        s.mouse = p;
        break;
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
      case InputEvent::Type::MouseWheel:
        s.wheel += e.wheel;
        break;
      case InputEvent::Type::KeyDown:
        s.keysDown.insert(e.key);
        // Alt+Enter is one chord: it reads as its own key.
        if (e.alt) s.keysDown.insert("alt+" + e.key);
        break;
      default:
        break;
    }
  }
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
