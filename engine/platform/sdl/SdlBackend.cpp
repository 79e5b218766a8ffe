#include "engine/platform/Backend.h"

// Placeholder until the window backend lands.
namespace engine {
std::unique_ptr<Backend> CreateSdlBackend() { return nullptr; }
}  // namespace engine
