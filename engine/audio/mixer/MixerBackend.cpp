#include "engine/audio/mixer/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Phones mix at 44.1 kHz; some older output chips only take 22.05 kHz.
constexpr int Frequencies[] = {44100, 22050};
// About 23 ms at 44.1 kHz: short enough that a tap's click feels immediate. A page mixes on its
// main thread, woken by the browser for every chunk: twice the chunk halves those wakings, which
// were most of what home at rest cost with its music playing, for 46 ms (the browser's own output
// buffering comes on top of either).
#if defined(__EMSCRIPTEN__)
constexpr int ChunkSize = 2048;
#else
constexpr int ChunkSize = 1024;
#endif
// The low 8 bits of a voice id hold the channel and the rest its serial: channel 3 with serial 2
// gives 2 * 256 + 3 = 515.
constexpr VoiceId ChannelBits = 8;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64 and 1.7 gives 128. The negated test also sends
// NaN to 0.
int MixVolume(float volume) {
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(unsigned generation, std::string& error) {
  // Only a subsystem started here is shut down again, on failure below or in the destructor; one
  // that was already up stays up.
  bool ownsSubsystem = !SDL_WasInit(SDL_INIT_AUDIO);
  if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Log::Warning(std::string("Audio: no OGG decoder, OGG clips stay silent: ") + Mix_GetError());
  bool opened = false;
  // The first rate that opens wins; if both fail, the error carries the reason of the last try.
  for (int frequency : Frequencies)
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, ChunkSize) == 0) {
      opened = true;
      break;
    }
  if (!opened) {
    error = std::string("the audio device cannot be opened: ") + Mix_GetError();
    Mix_Quit();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int channels = Mix_AllocateChannels(VoiceCount);
  return std::unique_ptr<MixerBackend>(new MixerBackend(generation, ownsSubsystem, channels));
}

// One serial per channel actually allocated: the size of this list bounds the search in Start and
// the check in ChannelOf.
MixerBackend::MixerBackend(unsigned generation, bool ownsSubsystem, int channels)
    : _generation(generation), _ownsSubsystem(ownsSubsystem), _serial(static_cast<size_t>(std::max(channels, 0)), 0) {}

MixerBackend::~MixerBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::Decode(SoundClip& clip) {
  // Samples are converted to the format of the open device, so those tagged with another
  // generation are decoded again.
  if (clip._decoded && clip._decodedFor == _generation) return static_cast<Mix_Chunk*>(clip._decoded.get());
  clip._decoded.reset();
  SDL_RWops* file = SDL_RWFromFile(clip.FilePath().c_str(), "rb");
  // The 1 makes the mixer close the file, even when loading fails.
  Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
  if (!chunk) {
    clip._undecodable = true;
    Log::Error("Sound " + clip.Path() + " cannot be decoded and stays silent: " + Mix_GetError());
    return nullptr;
  }
  // Freeing a chunk also halts any channel still playing it.
  clip._decoded = std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
  clip._decodedFor = _generation;
  return chunk;
}

VoiceId MixerBackend::Start(SoundClip& clip, float volume, bool loop) {
  if (clip.IsPlaceholder() || clip.IsUndecodable()) return NoVoice;
  Mix_Chunk* chunk = Decode(clip);
  if (!chunk) return NoVoice;
  // The channel is picked here, not by the mixer, so that its volume is set before it sounds.
  int channel = -1;
  for (int i = 0; i < static_cast<int>(_serial.size()) && channel < 0; ++i)
    if (!Mix_Playing(i)) channel = i;
  if (channel < 0) return NoVoice;
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return NoVoice;
  // A sound started during a pause is held on its channel until ResumeAll.
  if (_paused) Mix_Pause(channel);
  unsigned serial = ++_serial[static_cast<size_t>(channel)];
  return (static_cast<VoiceId>(serial) << ChannelBits) | channel;
}

// Takes 515 apart as channel 515 & 255 = 3 and serial 515 >> 8 = 2, which must equal the channel's
// current serial.
int MixerBackend::ChannelOf(VoiceId voice) const {
  if (voice < 0) return -1;
  auto channel = static_cast<size_t>(voice & ((VoiceId{1} << ChannelBits) - 1));
  if (channel >= _serial.size() || static_cast<VoiceId>(_serial[channel]) != (voice >> ChannelBits)) return -1;
  return static_cast<int>(channel);
}

void MixerBackend::Stop(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  // Retires the id, so stopping it a second time cannot halt a later sound on the channel.
  ++_serial[static_cast<size_t>(channel)];
  Mix_HaltChannel(channel);
}

bool MixerBackend::IsPlaying(VoiceId voice) {
  int channel = ChannelOf(voice);
  // A paused channel still counts as playing.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerBackend::PauseAll() {
  _paused = true;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void MixerBackend::ResumeAll() {
  _paused = false;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace engine
