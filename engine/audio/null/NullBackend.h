#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// No device: keeps time by the game clock so that a sound played once reads as playing for its
/// length (or ends at once when its length is unknown) and a loop until it is stopped. Decodes
/// nothing, so an undecodable clip is only noticed on a device.
class NullBackend : public AudioBackend {
 public:
  bool HasDevice() const override { return false; }
  VoiceId Start(SoundClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override { _voices.erase(voice); }
  bool IsPlaying(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override {}
  void PauseAll() override;
  void ResumeAll() override;

 private:
  struct Voice {
    bool loop;
    double length;
    double played;  // seconds heard before the current stretch
    double since;   // game time the current stretch began
  };
  double Played(const Voice& v) const;

  std::map<VoiceId, Voice> _voices;
  VoiceId _next = 1;
  bool _paused = false;
};

}  // namespace engine
