/*
 * Turns a batch of raw SDL events into the engine's InputEvents, appended to `out` in the order
 * they arrive. TranslateSdlEvents() runs each event through Translate(), which reports input at
 * once but only notes visibility changes in a local flag. After the batch that flag is compared
 * with `state.visible`, so at most one Background or Foreground event follows, after the batch's
 * input. Finger slots live in `state` between batches, because a touch usually spans many of them.
 */
#include "engine/platform/sdl/SdlEvents.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Keys outside the switch take SDL's own name in lower case with underscores, so "Left Shift"
// becomes "left_shift". A key SDL has no name for gives an empty string, which Translate() drops.
std::string KeyName(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "back";
    case SDLK_F11:
      return "f11";
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return "enter";
    default:
      break;
  }
  std::string name = SDL_GetKeyName(key.sym);
  // std::tolower is undefined for negative values, and a plain char holding a non-ASCII byte may
  // be negative, hence the cast to unsigned char.
  for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Finds the slot of a finger already held, whatever `add` says; only an unknown finger with `add`
// set gets a new one. Without `add` an unknown finger gives -1.
int FingerSlot(SdlSeamState& state, int64_t finger, bool add) {
  for (const SdlSeamState::Finger& f : state.fingers)
    if (f.sdlId == finger) return f.slot;
  if (!add) return -1;
  // The lowest free number, so the first finger down is touch 0 as on a phone.
  int slot = 0;
  // With slots 0 and 1 held, lifting the first finger frees 0; the next finger takes 0 while the
  // other keeps 1.
  while (std::any_of(state.fingers.begin(), state.fingers.end(),
                     [slot](const SdlSeamState::Finger& f) { return f.slot == slot; }))
    ++slot;
  // The zero point is a placeholder: Translate() stores the real one while handling the same
  // finger-down event.
  state.fingers.push_back({finger, slot, {0, 0}});
  return slot;
}

// Ends each held touch at its last known point. Since the list is emptied, a later motion or lift
// of the same finger finds no slot and is ignored until it goes down again.
void CancelTouches(SdlSeamState& state, std::vector<InputEvent>& out) {
  for (const SdlSeamState::Finger& f : state.fingers) {
    InputEvent e;
    e.type = InputEvent::Type::TouchCancel;
    e.id = f.slot;
    e.x = f.last.x;
    e.y = f.last.y;
    out.push_back(e);
  }
  state.fingers.clear();
}

// Handles one event. `visible` is the batch's working flag, not `state.visible`, so nothing here
// announces a visibility change.
void Translate(const SDL_Event& ev, const ViewLayout& layout, SdlSeamState& state, bool& visible,
               std::vector<InputEvent>& out, bool& exposed) {
  InputEvent e;
  switch (ev.type) {
    case SDL_QUIT:
      e.type = InputEvent::Type::Quit;
      out.push_back(e);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      visible = false;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      visible = true;
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          visible = false;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          visible = true;
          break;
        // A damaged window needs its picture again, even when the game drew nothing new.
        case SDL_WINDOWEVENT_EXPOSED:
          exposed = true;
          break;
        default:
          break;  // size changes come with the layout, whatever event brought them
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL can synthesise touches from the mouse; the mouse events arrive as well, so passing
      // both on would report one action twice.
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int slot = FingerSlot(state, ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      // A motion or lift without a known finger-down, for example after CancelTouches(), has no
      // touch to belong to.
      if (slot < 0) break;
      // SDL gives fingers in 0..1 of the window.
      Vec2 p = layout.OutputToView(ev.tfinger.x * static_cast<float>(layout.outputW),
                                   ev.tfinger.y * static_cast<float>(layout.outputH));
      e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
               : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                         : InputEvent::Type::TouchMove;
      e.id = slot;
      e.x = p.x;
      e.y = p.y;
      out.push_back(e);
      if (ev.type == SDL_FINGERUP) {
        // The slot is freed only after the TouchUp carrying it is queued; from then on a new
        // finger may reuse the number.
        std::erase_if(state.fingers, [&](const SdlSeamState::Finger& f) { return f.sdlId == ev.tfinger.fingerId; });
      } else {
        for (SdlSeamState::Finger& f : state.fingers)
          if (f.slot == slot) f.last = p;
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      // Mouse positions come in window coordinates, not as fractions like fingers, so they take a
      // different mapping through the layout.
      Vec2 p = layout.WindowToView(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      e.type = InputEvent::Type::MouseMove;
      e.x = p.x;
      e.y = p.y;
      out.push_back(e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      Vec2 p = layout.WindowToView(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      e.id = ev.button.button;  // SDL_BUTTON_LEFT is 1: the primary button
      e.x = p.x;
      e.y = p.y;
      out.push_back(e);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Some devices report the wheel turned the other way round; the event says so.
      float turn = ev.wheel.preciseY != 0 ? ev.wheel.preciseY : static_cast<float>(ev.wheel.y);
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turn = -turn;
      // A purely horizontal scroll has no vertical part and yields no event.
      if (turn == 0) break;
      e.type = InputEvent::Type::MouseWheel;
      e.wheel = turn;
      out.push_back(e);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key gives one KeyDown until its KeyUp.
      if (ev.key.repeat) break;
      e.key = KeyName(ev.key.keysym);
      if (e.key.empty()) break;
      e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      e.alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
      out.push_back(e);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// `exposed` is only ever set here, never cleared, so the caller must reset it between batches.
void TranslateSdlEvents(const SDL_Event* events, size_t count, const ViewLayout& layout, SdlSeamState& state,
                        std::vector<InputEvent>& out, bool& exposed) {
  // Only the visibility at the end of the batch counts: X hides and shows a window while it
  // is being set up, and that is no trip to the background.
  bool visible = state.visible;
  for (size_t i = 0; i < count; ++i) Translate(events[i], layout, state, visible, out, exposed);
  // A hide followed by a show in one batch ends where it began: nothing is reported and held
  // touches go on.
  if (visible == state.visible) return;
  state.visible = visible;
  // The cancels go out before the Background event, so each touch has ended by the time the game
  // learns of it. This includes fingers that went down in this same batch.
  if (!visible) CancelTouches(state, out);
  InputEvent e;
  e.type = visible ? InputEvent::Type::Foreground : InputEvent::Type::Background;
  out.push_back(e);
}

}  // namespace engine
