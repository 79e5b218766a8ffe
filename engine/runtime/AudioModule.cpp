#include "engine/runtime/AudioModule.h"

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Application.h"

namespace engine {

void RegisterAudioTypes() { TypeRegistry::Get().Register<SoundSource>("SoundSource", &SoundSource::Describe); }

void InstallAudio(Application& app) {
  // Headless runs keep to the null backend: sources hold their state, nothing is heard. The
  // device opens once the first frame is on screen: opening it takes a while and no scene
  // sounds in its first frame, so the start is quicker. Loops begun meanwhile move over.
  if (!app.Config().headless) {
    auto opened = std::make_shared<bool>(false);
    app.AddStep(FrameStep::Input, [opened] {
      if (*opened || Time::FrameCount() < 2) return;
      *opened = true;
      AudioDevice::Open();
    });
  }
  // Desktop and phones let a game sound at once; a browser build unlocks on the first touch.
  AudioDevice::SetUnlocked(true);
  AudioDevice::Resume();  // a run starts in the foreground, whatever an earlier one left
  app.AddStep(FrameStep::Pause, [] { AudioDevice::Pause(); });
  app.AddStep(FrameStep::Resume, [] { AudioDevice::Resume(); });
  app.AddStep(FrameStep::Shutdown, [] { AudioDevice::Close(); });
}

}  // namespace engine
