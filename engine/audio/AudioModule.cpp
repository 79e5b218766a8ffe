#include "engine/audio/AudioModule.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Application.h"

namespace engine {

void RegisterAudioTypes() { TypeRegistry::Get().Register<SoundSource>("SoundSource", &SoundSource::Describe); }

void InstallAudio(Application& app) {
  // Headless runs keep to the null backend: sources hold their state, nothing is heard.
  if (!app.Config().headless) AudioDevice::Open();
  // Desktop and phones let a game sound at once; a browser build unlocks on the first touch.
  AudioDevice::SetUnlocked(true);
  AudioDevice::Resume();  // a run starts in the foreground, whatever an earlier one left
  app.AddStep(FrameStep::Pause, [] { AudioDevice::Pause(); });
  app.AddStep(FrameStep::Resume, [] { AudioDevice::Resume(); });
  app.AddStep(FrameStep::Shutdown, [] { AudioDevice::Close(); });
}

}  // namespace engine
