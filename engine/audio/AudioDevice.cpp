/*
 * Holds the process-wide output state and swaps the backend between the mixer and the null one.
 * Open and Close install the new backend, carry a pause over to it, then call OnBackendChanged on
 * the registered sources so that loops can start again there. The pause, the unlock flag and the
 * source list live outside the backend and so survive a swap.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/audio/mixer/MixerBackend.h"
#include "engine/audio/null/NullBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The backend pointer is never null: it starts as a null backend and is replaced only by a live
// one, so Backend() dereferences it unchecked.
struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullBackend>();
  bool open = false;
  bool paused = false;
  bool unlocked = false;
  unsigned generation = 0;
  std::vector<SoundSource*> sources;
};

// Never destroyed: sources may still unregister while other statics go away at exit.
State& S() {
  static State* state = new State();
  return *state;
}

}  // namespace

void AudioDevice::Register(SoundSource* source) {
  auto& list = S().sources;
  if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void AudioDevice::Unregister(SoundSource* source) { std::erase(S().sources, source); }

AudioBackend& AudioDevice::Backend() { return *S().backend; }
unsigned AudioDevice::Generation() { return S().generation; }
bool AudioDevice::IsOpen() { return S().open; }
bool AudioDevice::IsPaused() { return S().paused; }
bool AudioDevice::IsUnlocked() { return S().unlocked; }

bool AudioDevice::Open() {
  State& s = S();
  if (s.open) return true;
  std::string error;
  // The mixer gets the number this opening will have; the counter itself moves only on success, so
  // a failed open leaves Generation() unchanged.
  auto mixer = MixerBackend::Open(s.generation + 1, error);
  if (!mixer) {
    Log::Warning("Audio is off: " + error);
    return false;
  }
  ++s.generation;
  s.backend = std::move(mixer);
  s.open = true;
  // Comes before the callbacks, so loops restarted during a pause are held from the start.
  if (s.paused) s.backend->PauseAll();
  // A copy, so a callback that changes the registration list cannot invalidate this loop.
  std::vector<SoundSource*> sources = s.sources;
  for (SoundSource* source : sources) source->OnBackendChanged();
  return true;
}

void AudioDevice::Close() {
  State& s = S();
  if (!s.open) return;
  ++s.generation;
  s.backend = std::make_unique<NullBackend>();  // closes the device
  s.open = false;
  if (s.paused) s.backend->PauseAll();
  std::vector<SoundSource*> sources = s.sources;
  for (SoundSource* source : sources) source->OnBackendChanged();
}

void AudioDevice::Pause() {
  State& s = S();
  if (s.paused) return;
  s.paused = true;
  s.backend->PauseAll();
}

void AudioDevice::Resume() {
  State& s = S();
  if (!s.paused) return;
  s.paused = false;
  s.backend->ResumeAll();
}

void AudioDevice::SetUnlocked(bool unlocked) {
  State& s = S();
  if (s.unlocked == unlocked) return;
  s.unlocked = unlocked;
  // Locking again stops nothing; it only withholds later starts.
  if (!unlocked) return;
  std::vector<SoundSource*> sources = s.sources;
  for (SoundSource* source : sources) source->OnUnlocked();
}

}  // namespace engine
