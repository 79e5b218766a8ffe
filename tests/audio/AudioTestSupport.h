#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

// Small sound files made in memory, and reading the trace back.
namespace audiotest {

struct WavShape {
  int sampleRate = 8000;
  int channels = 1;
  int bitsPerSample = 16;
  int frames = 4000;
  bool listChunkFirst = false;  ///< a metadata chunk before the format, as editors write them
  bool oddChunkFirst = false;   ///< a chunk of odd size, which the format pads by one byte
  bool withData = true;
};

/// A PCM WAV file of a quiet saw wave.
std::string WavFile(const WavShape& shape);
/// An Ogg Vorbis file whose first page holds the identification header and whose last page
/// ends at `lastGranule` samples; the pages in between are filler no decoder would accept.
std::string OggFile(int sampleRate, int channels, uint64_t lastGranule);

/// A clip from the asset root; the test fails, with the loader's error, when it does not load.
std::shared_ptr<engine::SoundClip> LoadClip(const std::string& path);

/// The trace lines of one event, parsed.
std::vector<nlohmann::json> TraceEvents(const std::string& trace, const std::string& event);

}  // namespace audiotest
