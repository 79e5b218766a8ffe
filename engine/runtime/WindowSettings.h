#pragma once

namespace engine {

class Application;

/// The desktop's fullscreen toggle: F11 or Alt+Enter switch desktop-fullscreen on and off (the
/// portrait view is kept), and the choice is remembered in the engine's own preference key,
/// apart from the game's settings.
class WindowSettings {
 public:
  static constexpr const char* FullscreenKey = "engine.fullscreen";
  static void Install(Application& app);
};

}  // namespace engine
