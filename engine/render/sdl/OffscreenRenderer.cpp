#include "engine/render/Renderer.h"

// Placeholder until the SDL renderer lands: headless runs draw nothing.
namespace engine {
std::unique_ptr<Renderer> CreateOffscreenRenderer(int, int) { return nullptr; }
}  // namespace engine
