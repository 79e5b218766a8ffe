#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// The SDL mixer on the platform's audio device. A clip is decoded on its first play into the
/// device's format; one that cannot be decoded gives one error line and stays silent.
class MixerBackend : public AudioBackend {
 public:
  static constexpr int VoiceCount = 24;

  /// Opens the device; nullptr with the reason when there is none. `generation` tags the
  /// samples decoded for this opening.
  static std::unique_ptr<MixerBackend> Open(unsigned generation, std::string& error);
  ~MixerBackend() override;

  bool HasDevice() const override { return true; }
  VoiceId Start(SoundClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void PauseAll() override;
  void ResumeAll() override;

 private:
  MixerBackend(unsigned generation, bool ownsSubsystem, int channels);
  Mix_Chunk* Decode(SoundClip& clip);
  /// The channel of a voice that still owns it, else -1.
  int ChannelOf(VoiceId voice) const;

  unsigned _generation;
  bool _ownsSubsystem;
  bool _paused = false;
  // Bumped each time a channel is given to a new sound, so that an old voice cannot reach it.
  std::vector<unsigned> _serial;
};

}  // namespace engine
