/*
 * Feeds hand-made SDL events to TranslateSdlEvents and compares the input events that come out.
 * Small builders fill in the event fields, each table row gives batches of them with a window
 * layout, and one parameterised test runs every row. The visibility and the fingers held live in a
 * state that carries over from batch to batch, so a later batch can depend on an earlier one.
 * Expected points are in view pixels with y counted up from the bottom, while SDL counts down from
 * the top.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlEvents.h"

namespace {
using engine::FitView;
using engine::InputEvent;
using engine::SdlSeamState;
using engine::ViewLayout;
using Type = InputEvent::Type;

// Finger positions are fractions of the window from 0 to 1, unlike the mouse builders below, which
// take window points.
SDL_Event FingerEvent(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// Device 1 stands for a real touch screen. Events that SDL makes from the mouse carry
// SDL_MOUSE_TOUCHID instead and are built with FingerEvent directly.
SDL_Event Down(SDL_FingerID finger, float x, float y) { return FingerEvent(SDL_FINGERDOWN, 1, finger, x, y); }
SDL_Event Move(SDL_FingerID finger, float x, float y) { return FingerEvent(SDL_FINGERMOTION, 1, finger, x, y); }
SDL_Event Up(SDL_FingerID finger, float x, float y) { return FingerEvent(SDL_FINGERUP, 1, finger, x, y); }

// A which of SDL_TOUCH_MOUSEID marks a click that SDL made from a touch. It must be dropped, or
// one tap would count twice.
SDL_Event Button(Uint32 type, Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Motion(Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// The whole and the precise turn are given apart because a touchpad can report 0 whole notches
// with a precise 0.25.
SDL_Event Wheel(Uint32 which, int y, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.y = y;
  e.wheel.preciseY = preciseY;
  e.wheel.direction = direction;
  return e;
}
SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// One expected event. The defaults stand for fields that the kind of event leaves unset, and these
// are compared too.
struct Seen {
  Type type;
  int id = 0;
  float x = 0, y = 0;
  std::string key = "";
  bool alt = false;
  float wheel = 0;
};

struct Case {
  const char* name;
  ViewLayout layout;
  bool visibleBefore;
  // The split matters: a window hidden and shown within one batch gives no event, but a pause and
  // a resume in two batches give Background and then Foreground.
  std::vector<std::vector<SDL_Event>> frames;  // one batch of events per frame
  std::vector<Seen> want;                      // every frame's events, in order
  bool visibleAfter;
  bool exposed = false;
};

// GoogleTest picks this up to print a failing case by its name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Points and pixels are the same here, so only y changes: a finger at (0.5, 0.25) lands at x = 270
// and y = 960 - 240 = 720.
const ViewLayout Phone = FitView(540, 960, 540, 960);
// 1280x720 points shown in 2560x1440 pixels: the 810x1440 view sits at x = 875.
const ViewLayout Desktop = FitView(2560, 1440, 1280, 720);
const ViewLayout Tall = FitView(1080, 2400, 1080, 2400, {96, 0, 48, 0});

// On Desktop a mouse at (640, 360) doubles to (1280, 720) pixels and lands at x = 1280 - 875 =
// 405. A click at 437 gives 874 - 875 = -1: points beside the view are passed on and not clamped.
// Finger slots are reused, so once finger 100 lifts from slot 0, finger 300 takes it while 200
// keeps slot 1; a move of the unknown finger 999 gives nothing. Hiding cancels the held touches at
// their last positions before Background is sent.
const Case Cases[] = {
    {"TouchAndMouseStayApart",
     Phone,
     true,
     {{Down(7, 0.5f, 0.25f), Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 240),
       FingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.1f, 0.1f), Button(SDL_MOUSEBUTTONDOWN, 0, 54, 96),
       Motion(SDL_TOUCH_MOUSEID, 1, 1), Motion(0, 60, 100)}},
     {{Type::TouchDown, 0, 270, 720}, {Type::MouseDown, 1, 54, 864}, {Type::MouseMove, 0, 60, 860}},
     true},
    {"FingersTakeTheLowestFreeSlot",
     Phone,
     true,
     {{Down(100, 0, 0), Down(200, 0.5f, 0.5f)},
      {Up(100, 0, 0), Down(300, 1, 1), Move(200, 0.5f, 0.75f)},
      {Move(999, 0.5f, 0.5f), Up(300, 1, 1), Up(200, 0.5f, 1)}},
     {{Type::TouchDown, 0, 0, 960},
      {Type::TouchDown, 1, 270, 480},
      {Type::TouchUp, 0, 0, 960},
      {Type::TouchDown, 0, 540, 0},
      {Type::TouchMove, 1, 270, 240},
      {Type::TouchUp, 0, 540, 0},
      {Type::TouchUp, 1, 270, 0}},
     true},
    {"LetterboxAndHighDpiMapTheMouseIntoTheView",
     Desktop,
     true,
     {{Motion(0, 640, 360), Button(SDL_MOUSEBUTTONDOWN, 0, 437, 0), Button(SDL_MOUSEBUTTONUP, 0, 1000, 719)}},
     {{Type::MouseMove, 0, 405, 720}, {Type::MouseDown, 1, -1, 1440}, {Type::MouseUp, 1, 1125, 2}},
     true},
    // A touchpad's fine turns are kept; a flipped wheel is turned back; a touch's is dropped.
    {"TheWheelTurnsUpAwayFromThePlayer",
     Desktop,
     true,
     {{Wheel(0, 1, 1), Wheel(0, 0, 0.25f), Wheel(0, 2, 2, SDL_MOUSEWHEEL_FLIPPED), Wheel(SDL_TOUCH_MOUSEID, 1, 1),
       Wheel(0, 0, 0)}},
     {{Type::MouseWheel, 0, 0, 0, "", false, 1},
      {Type::MouseWheel, 0, 0, 0, "", false, 0.25f},
      {Type::MouseWheel, 0, 0, 0, "", false, -2}},
     true},
    {"FingersAreInTheWholeWindowAndLandInTheView",
     Desktop,
     true,
     {{Down(5, 0.5f, 0.5f), Up(5, 0.5f, 0.5f)}},
     {{Type::TouchDown, 0, 405, 720}, {Type::TouchUp, 0, 405, 720}},
     true},
    // The safe area changes what the UI keeps clear of, not where a finger lands.
    {"SafeAreasLeaveThePointsAsTheyAre", Tall, true, {{Down(1, 0.5f, 0.02f)}}, {{Type::TouchDown, 0, 540, 2352}}, true},
    {"HiddenGoesToTheBackgroundAndCancelsTouches",
     Phone,
     true,
     {{Down(1, 0.25f, 0.5f), Down(2, 0.75f, 0.5f)}, {Move(2, 0.75f, 0.25f), Window(SDL_WINDOWEVENT_HIDDEN)}},
     {{Type::TouchDown, 0, 135, 480},
      {Type::TouchDown, 1, 405, 480},
      {Type::TouchMove, 1, 405, 720},
      {Type::TouchCancel, 0, 135, 480},
      {Type::TouchCancel, 1, 405, 720},
      {Type::Background}},
     false},
    {"MinimisedGoesToTheBackground", Phone, true, {{Window(SDL_WINDOWEVENT_MINIMIZED)}}, {{Type::Background}}, false},
    {"RestoredComesBack", Phone, false, {{Window(SDL_WINDOWEVENT_RESTORED)}}, {{Type::Foreground}}, true},
    {"ShownComesBack", Phone, false, {{Window(SDL_WINDOWEVENT_SHOWN)}}, {{Type::Foreground}}, true},
    {"AndroidPauseAndResume",
     Phone,
     true,
     {{Plain(SDL_APP_WILLENTERBACKGROUND)}, {Plain(SDL_APP_DIDENTERFOREGROUND)}},
     {{Type::Background}, {Type::Foreground}},
     true},
    // X hides and shows a window while it sets it up: no trip to the background.
    {"HiddenAndShownInOneFrameIsNoTrip",
     Phone,
     true,
     {{Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN)}},
     {},
     true},
    {"KeysByTheirNamesRepeatsDropped",
     Phone,
     true,
     {{Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_AC_BACK), Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
       Key(SDL_KEYDOWN, SDLK_KP_ENTER), Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYDOWN, SDLK_a, 0, 1),
       Key(SDL_KEYDOWN, SDLK_LSHIFT)}},
     {{Type::KeyDown, 0, 0, 0, "back"},
      {Type::KeyUp, 0, 0, 0, "back"},
      {Type::KeyDown, 0, 0, 0, "enter", true},
      {Type::KeyDown, 0, 0, 0, "enter"},
      {Type::KeyDown, 0, 0, 0, "f11"},
      {Type::KeyDown, 0, 0, 0, "left_shift"}},
     true},
    {"QuitAndExposed", Phone, true, {{Window(SDL_WINDOWEVENT_EXPOSED), Plain(SDL_QUIT)}}, {{Type::Quit}}, true, true},
};

class SdlSeam : public ::testing::TestWithParam<Case> {};

TEST_P(SdlSeam, TurnsSdlEventsIntoTheEnginesThroughTheLayout) {
  const Case& c = GetParam();
  // Made once per case and handed to each batch, as finger slots and visibility must outlast a
  // frame.
  SdlSeamState state;
  state.visible = c.visibleBefore;
  std::vector<InputEvent> out;
  bool exposed = false;
  for (const auto& frame : c.frames)
    engine::TranslateSdlEvents(frame.data(), frame.size(), c.layout, state, out, exposed);
  // Stops here on a wrong count, since the loop reads both lists by the same index.
  ASSERT_EQ(out.size(), c.want.size());
  for (size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(out[i].type, c.want[i].type);
    EXPECT_EQ(out[i].id, c.want[i].id);
    EXPECT_NEAR(out[i].x, c.want[i].x, 0.01f);
    EXPECT_NEAR(out[i].y, c.want[i].y, 0.01f);
    EXPECT_EQ(out[i].key, c.want[i].key);
    EXPECT_EQ(out[i].alt, c.want[i].alt);
    EXPECT_FLOAT_EQ(out[i].wheel, c.want[i].wheel);
  }
  EXPECT_EQ(state.visible, c.visibleAfter);
  // An exposed window is reported through this flag alone and adds no input event.
  EXPECT_EQ(exposed, c.exposed);
  // Once hidden, no finger may keep its slot, as its lift may never be seen.
  if (!state.visible) {
    EXPECT_TRUE(state.fingers.empty());
  }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(, SdlSeam, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
