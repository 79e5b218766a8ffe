#pragma once
// Private to the render module's SDL backend.
#include <vector>

struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

/// How a renderer's frames reach the screen, and whether its back buffer still holds the last
/// one afterwards.
class BackBuffer {
 public:
  BackBuffer() = default;
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  /// Asks the platform to keep the back buffer of `renderer` (its context current) between
  /// presents, and learns whether it promises to. SDL's software renderer always does (it
  /// draws into a surface of its own). A GL renderer does over GLX with GLX_MESA_copy_sub_buffer:
  /// the back buffer is then never swapped, the drawn rectangles are copied to the window; and
  /// over EGL when its surface takes EGL_BUFFER_PRESERVED; in a browser when the page says its
  /// canvas keeps its drawing buffer (RIDDLEBOX_CANVAS_KEPT=1, a hint or in the environment).
  /// Anything else promises nothing.
  void Ask(SDL_Renderer* renderer);
  bool Kept() const { return _kept; }
  /// Shows what was drawn over the kept back buffer: `drawn` (rectangles of the output in
  /// pixels, y down, inside an output `outputHeight` high), or all of it when null.
  void Present(SDL_Renderer* renderer, const std::vector<SDL_Rect>* drawn, int outputHeight);

 private:
  void Forget();
  bool AskGlx();
  bool AskEgl();

  bool _kept = false;
  void* _glx = nullptr;  // libGL, while its copy function is in use
  void* _display = nullptr;
  void* _currentDrawable = nullptr;  // glXGetCurrentDrawable
  void* _copySubBuffer = nullptr;    // glXCopySubBufferMESA
};

}  // namespace engine
