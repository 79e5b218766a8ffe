/*
 * Stands in for a window: Init lays the view out in the given size, and PollEvents repeats that
 * with the current insets, reporting a resize when ApplyLayout returns true.
 */
#include "engine/platform/headless/HeadlessBackend.h"

#include "engine/render/Renderer.h"

namespace engine {

HeadlessBackend::HeadlessBackend(bool withRenderer) : _withRenderer(withRenderer) {}
HeadlessBackend::~HeadlessBackend() { Shutdown(); }

bool HeadlessBackend::Init(int width, int height, std::string& error) {
  if (_withRenderer) _renderer = CreateOffscreenRenderer(width, height);
  // The same size serves as output pixels and window points, so Density() is 1.
  ViewLayout layout = FitView(width, height, width, height, _screenInsets);
  ApplyLayout(layout);
  if (_renderer) _renderer->SetView(layout.viewX, layout.viewY, layout.viewW, layout.viewH);
  return true;
}

// Resetting an empty pointer does nothing, so the destructor may run this again after an explicit
// call.
void HeadlessBackend::Shutdown() { _renderer.reset(); }

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
  ViewLayout layout = FitView(_layout.outputW, _layout.outputH, _layout.windowW, _layout.windowH, _screenInsets);
  if (layout == _layout) return;
  if (ApplyLayout(layout)) {
    InputEvent e;
    e.type = InputEvent::Type::Resize;
    e.x = static_cast<float>(layout.viewW);
    e.y = static_cast<float>(layout.viewH);
    out.push_back(e);
  }
}

std::unique_ptr<Backend> CreateHeadlessBackend(bool withRenderer) {
  return std::make_unique<HeadlessBackend>(withRenderer);
}

}  // namespace engine
