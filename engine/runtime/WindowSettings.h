#pragma once

namespace engine {

class Application;

/// The desktop's fullscreen toggle: F11 or Alt+Enter switch desktop-fullscreen on and off (the
/// portrait view is kept), and the choice is remembered in the engine's own preference key,
/// apart from the game's settings. A remembered full screen is entered at the first frame and
/// remembered again only once it has lasted half a second, so one that cannot be entered (or
/// ends the game) does not come back at the next start.
class WindowSettings {
 public:
  static constexpr const char* FullscreenKey = "engine.fullscreen";
  static void Install(Application& app);
};

}  // namespace engine
