#include "engine/platform/headless/HeadlessBackend.h"

#include "engine/render/Renderer.h"

namespace engine {

HeadlessBackend::HeadlessBackend(bool withRenderer) : _withRenderer(withRenderer) {}
HeadlessBackend::~HeadlessBackend() { Shutdown(); }

bool HeadlessBackend::Init(int width, int height, std::string& error) {
  _width = width;
  _height = height;
  if (_withRenderer) _renderer = CreateOffscreenRenderer(width, height);
  return true;
}

void HeadlessBackend::Shutdown() { _renderer.reset(); }

std::unique_ptr<Backend> CreateHeadlessBackend(bool withRenderer) {
  return std::make_unique<HeadlessBackend>(withRenderer);
}

}  // namespace engine
