#pragma once
// Private to the render module's SDL backend.

struct SDL_Renderer;

namespace engine {

/// Whether what a renderer drew is still in its back buffer after a present.
class BackBuffer {
 public:
  /// Asks the platform to keep the back buffer of `renderer` (with its context current)
  /// between presents; true only when it promises to. SDL's software renderer always does (it
  /// draws into a surface of its own); a GL renderer over EGL does when its surface takes
  /// EGL_BUFFER_PRESERVED. GLX and everything else promise nothing.
  static bool AskToKeep(SDL_Renderer* renderer);
};

}  // namespace engine
