/*
 * Turns the calls and frame hooks of a scene object's sound component into voices on whichever
 * audio backend is current. Play keeps a copy of the clip and loop flag it started with, and
 * StartVoice asks the backend for a voice; one-shots go into a separate list of voices. The
 * playing state is held apart from the voice id, so a loop can count as playing with no voice and
 * get one later from OnBackendChanged or OnUnlocked. OnShown registers the source with
 * AudioDevice, and OnHidden stops its sounds before unregistering.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// NaN fails the comparison and gives 0; 1.6 gives 1.
float ClampUnit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

}  // namespace

void SoundSource::Describe(TypeInfo& type) {
  type.Field("clip", &SoundSource::clip)
      .Field("loop", &SoundSource::loop)
      .Field("volume", &SoundSource::volume)
      .Field("positional", &SoundSource::positional)
      .Field("playOnCreate", &SoundSource::playOnCreate);
}

// Playback state and both flags keep their defaults, so the copy registers itself and honours
// playOnCreate when it is first shown.
SoundSource::SoundSource(const SoundSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      positional(other.positional),
      playOnCreate(other.playOnCreate) {}

SoundSource::~SoundSource() {
  // Normally the hidden hook has stopped everything; this covers a source torn down without it.
  StopVoices();
  if (_registered) AudioDevice::Unregister(this);
}

bool SoundSource::CanPlay(const char* what) const {
  if (IsEnabledInTree()) return true;
  Log::Warning(std::string("SoundSource ") + what + " ignored: the source on " +
               (Owner() ? Owner()->Path() : std::string("no object")) + " is not active and enabled");
  return false;
}

void SoundSource::Play() {
  if (!CanPlay("Play") || !clip) return;
  // Compares with what was started, not just the fields: after a change of clip or loop, Play goes
  // on to restart.
  if (loop && _playing && _playingLoop && _playingClip == clip) return;
  if (_playing) {
    bool wasLoop = _playingLoop;
    if (_voice != NoVoice) AudioDevice::Backend().Stop(_voice);
    _voice = NoVoice;
    _playing = false;
    if (wasLoop) Trace::Emit("loop_stop", {{"clip", _playingClip->Path()}, {"object", Owner()->Path()}});
  }
  _playingClip = clip;
  _playingLoop = loop;
  _playing = true;
  if (loop)
    Trace::Emit("loop_start", {{"clip", clip->Path()}, {"object", Owner()->Path()}});
  else
    Trace::Emit("sound", {{"clip", clip->Path()}, {"volume", static_cast<double>(ClampUnit(volume))}});
  StartVoice();
}

void SoundSource::StartVoice() {
  // Kept unclamped, as OnFrame compares it with the raw field. Set before the lock check; a loop
  // left without a voice here waits for OnUnlocked.
  _appliedVolume = volume;
  if (!AudioDevice::IsUnlocked()) return;
  _voice = AudioDevice::Backend().Start(*_playingClip, ClampUnit(volume), _playingLoop);
}

void SoundSource::Stop() {
  bool wasLoop = _playing && _playingLoop;
  // StopVoices resets _playingClip, so this reference keeps the clip for the trace line.
  std::shared_ptr<SoundClip> stopped = _playingClip;
  StopVoices();
  if (wasLoop && stopped)
    Trace::Emit("loop_stop", {{"clip", stopped->Path()}, {"object", Owner() ? Owner()->Path() : std::string()}});
}

void SoundSource::StopVoices() {
  AudioBackend& backend = AudioDevice::Backend();
  for (OneShot& shot : _oneShots) backend.Stop(shot.voice);
  _oneShots.clear();
  if (_voice != NoVoice) backend.Stop(_voice);
  _voice = NoVoice;
  _playing = false;
  _playingClip.reset();
}

bool SoundSource::IsPlaying() const {
  if (!_playing) return false;
  // A loop keeps its state also while nothing can sound (no device, locked, undecodable).
  if (_playingLoop) return true;
  // _playing stays true after a sound played once runs out; only the backend knows that it ended.
  return _voice != NoVoice && AudioDevice::Backend().IsPlaying(_voice);
}

void SoundSource::PlayOneShot(const std::shared_ptr<SoundClip>& oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot") || !oneShot) return;
  // The product is clamped, not each factor: 0.5 × 1.5 gives 0.75.
  float v = ClampUnit(volume * volumeScale);
  Trace::Emit("sound", {{"clip", oneShot->Path()}, {"volume", static_cast<double>(v)}});
  // Drops ended shots, and their hold on the clips, so the list doesn't grow with each call.
  PruneOneShots();
  if (!AudioDevice::IsUnlocked()) return;
  VoiceId voice = AudioDevice::Backend().Start(*oneShot, v, false);
  if (voice != NoVoice) _oneShots.push_back({voice, oneShot});
}

void SoundSource::PruneOneShots() {
  AudioBackend& backend = AudioDevice::Backend();
  std::erase_if(_oneShots, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

int SoundSource::OneShotCount() const {
  AudioBackend& backend = AudioDevice::Backend();
  return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(),
                                        [&](const OneShot& shot) { return backend.IsPlaying(shot.voice); }));
}

void SoundSource::OnShown() {
  AudioDevice::Register(this);
  _registered = true;
  // Only the first showing starts the clip; a loop stopped by OnHidden stays stopped when the
  // source is shown again.
  if (playOnCreate && !_playedOnCreate) {
    _playedOnCreate = true;
    Play();
  }
}

void SoundSource::OnHidden() {
  Stop();
  AudioDevice::Unregister(this);
  _registered = false;
}

void SoundSource::OnFrame() {
  if (_voice != NoVoice && volume != _appliedVolume) {
    AudioDevice::Backend().SetVolume(_voice, ClampUnit(volume));
    _appliedVolume = volume;
  }
}

void SoundSource::OnBackendChanged() {
  // Ids mean something only to the backend that issued them, so they are forgotten, not stopped on
  // the new one.
  _voice = NoVoice;
  _oneShots.clear();
  if (!_playing) return;
  if (_playingLoop)
    StartVoice();
  else
    StopVoices();  // a sound played once ended with its device
}

void SoundSource::OnUnlocked() {
  // The voice check keeps a loop that already sounds from being started twice.
  if (_playing && _playingLoop && _voice == NoVoice) StartVoice();
}

}  // namespace engine
