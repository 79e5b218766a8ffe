#include "engine/audio/AudioModule.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"

namespace engine {

void RegisterAudioTypes() {}
void InstallAudio(Application& app) {}

}  // namespace engine
