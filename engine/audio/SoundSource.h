#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"

namespace engine {

class TypeInfo;

/// Plays sound clips from a scene object: its own clip with Play(), looping or once, and any
/// number of overlapping one-shots. Everything it plays stops when it is disabled or destroyed.
/// Without a device (headless) it keeps the same state: a playing loop reads as playing, a sound
/// played once for its length. Every start is written to the trace ("sound" for a sound played
/// once, "loop_start"/"loop_stop" for a loop).
class SoundSource : public Component {
 public:
  static void Describe(TypeInfo& type);

  /// A source with no clip; it plays once shown when given one with playOnCreate.
  SoundSource() = default;
  /// Copies the fields; the copy plays nothing yet.
  SoundSource(const SoundSource& other);
  ~SoundSource() override;

  /// What Play() plays; shared with every other user of the clip.
  std::shared_ptr<SoundClip> clip;
  /// Play() repeats the clip until Stop(), instead of playing it once.
  bool loop = false;
  float volume = 1.0f;  ///< 0..1; a change takes effect on the playing sound at the next frame
  /// 0 is a flat 2D sound; kept for scene files, the mixer does not pan by position yet.
  float positional = 0.0f;
  /// Plays the clip when the source first becomes active and enabled.
  bool playOnCreate = true;

  /// Starts the clip. A loop that is already playing goes on undisturbed; a sound played once
  /// restarts. Ignored, with a warning, while the source is disabled; nothing happens without a
  /// clip.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// The clip is playing: a loop until stopped, a sound played once until it ends.
  bool IsPlaying() const;
  /// Plays `oneShot` once at volume × volumeScale, over whatever else this source plays, on a
  /// free voice of its own (dropped when every voice is busy). Does not change IsPlaying().
  void PlayOneShot(const std::shared_ptr<SoundClip>& oneShot, float volumeScale = 1.0f);
  /// One-shots of this source still sounding.
  int OneShotCount() const;

 protected:
  void OnShown() override;
  void OnHidden() override;
  void OnFrame() override;

 private:
  friend class AudioDevice;
  struct OneShot {
    VoiceId voice;
    std::shared_ptr<SoundClip> clip;  // kept alive while it sounds
  };

  bool CanPlay(const char* what) const;
  void StartVoice();
  void StopVoices();
  void PruneOneShots();
  /// The device changed: voices of the old backend are gone; loops start again on the new one.
  void OnBackendChanged();
  /// The device was unlocked: loops that waited for it start.
  void OnUnlocked();

  std::shared_ptr<SoundClip> _playingClip;
  bool _playing = false;
  bool _playingLoop = false;
  VoiceId _voice = NoVoice;
  float _appliedVolume = 0;
  std::vector<OneShot> _oneShots;
  bool _registered = false;
  bool _playedOnCreate = false;
};

}  // namespace engine
