/*
 * Simulates playback without a device by adding up game time per voice; pausing banks the time so
 * far in each voice and resuming starts a new stretch.
 */
#include "engine/audio/null/NullBackend.h"

#include "engine/audio/SoundClip.h"
#include "engine/core/Time.h"

namespace engine {

double NullBackend::Played(const Voice& v) const {
  return _paused ? v.played : v.played + (Time::GameTime() - v.since);
}

VoiceId NullBackend::Start(SoundClip& clip, float volume, bool loop) {
  if (clip.IsPlaceholder()) return NoVoice;
  // With no known length a one-shot would end at once, so it gets no voice.
  if (!loop && clip.Length() <= 0) return NoVoice;
  VoiceId id = _next++;
  _voices[id] = Voice{loop, clip.Length(), 0.0, Time::GameTime()};
  return id;
}

bool NullBackend::IsPlaying(VoiceId voice) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return false;
  // Finished one-shots are dropped here, when they are asked about.
  if (it->second.loop || Played(it->second) < it->second.length) return true;
  _voices.erase(it);
  return false;
}

void NullBackend::PauseAll() {
  if (_paused) return;
  for (auto& [id, v] : _voices) v.played = Played(v);
  _paused = true;
}

void NullBackend::ResumeAll() {
  if (!_paused) return;
  _paused = false;
  double now = Time::GameTime();
  for (auto& [id, v] : _voices) v.since = now;
}

}  // namespace engine
