#pragma once

namespace engine {

class SoundClip;

/// One sound started on a backend; NoVoice for none.
using VoiceId = long long;
constexpr VoiceId NoVoice = -1;

/// Where sounds go: the SDL mixer on a real device, or the null backend, which has no device and
/// only keeps time so that sources report the state a device would give them.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// True when sound reaches a speaker.
  virtual bool HasDevice() const = 0;
  /// Starts `clip` once or looping at `volume` (0..1). NoVoice when nothing sounds: a silent or
  /// undecodable clip, every voice busy, or (null backend) a one-shot of unknown length.
  virtual VoiceId Start(SoundClip& clip, float volume, bool loop) = 0;
  /// Stops a voice; a voice that already ended is ignored.
  virtual void Stop(VoiceId voice) = 0;
  /// Still sounding; a paused voice counts. False once it ended, also when its channel has
  /// since been given to another sound.
  virtual bool IsPlaying(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// Holds every voice, and those started later, until ResumeAll.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
};

}  // namespace engine
