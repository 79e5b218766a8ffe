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
  /// Before a frame over the kept back buffer: true when the back buffer was made anew, for a
  /// window of another size, and holds nothing (the frame must be drawn whole). Over the GLX
  /// copy the driver sizes the back buffer only at a swap and a copy outside it is refused, so
  /// the window's own size is looked up on every call (SDL's can run ahead of the window's
  /// while a window manager resizes it) and a new one gets a real swap first.
  bool Follow(SDL_Renderer* renderer);
  /// Shows what was drawn over the kept back buffer: `drawn` (rectangles of the output in
  /// pixels, y down, inside an output `outputHeight` high), or all of it when null.
  void Present(SDL_Renderer* renderer, const std::vector<SDL_Rect>* drawn, int outputHeight);

 private:
  void Forget();
  bool AskGlx();
  bool AskEgl();
  // The window's size as the X server has it; false when it cannot say.
  bool WindowSize(int& width, int& height) const;

  bool _kept = false;
  void* _glx = nullptr;  // libGL, while its copy function is in use
  void* _x11 = nullptr;  // libX11, for the window's size
  void* _display = nullptr;
  void* _currentDrawable = nullptr;  // glXGetCurrentDrawable
  void* _copySubBuffer = nullptr;    // glXCopySubBufferMESA
  void* _geometry = nullptr;         // XGetGeometry
  // The size of the GLX back buffer: the window's at the last swap.
  int _bufferW = 0, _bufferH = 0;
  bool _toldRenewal = false;
};

}  // namespace engine
