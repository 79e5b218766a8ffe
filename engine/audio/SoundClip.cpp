/*
 * Turns a sound file into a shared clip by reading its header alone, without decoding samples.
 * Load checks the extension, looks in a cache of weak pointers, then lets the file's first four
 * bytes pick the WAV or the Ogg reader. Both readers fill a Header with channels, sample rate and
 * length, which Load copies into the new clip. A length that cannot be worked out stays 0 and is
 * no error, while a missing channel count or rate refuses the file.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/assets/AssetStore.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Built byte by byte, so the result depends on neither the host's byte order nor the pointer's
// alignment: bytes 44 AC (hex) give 0xAC44, which is 44100.
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const unsigned char* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

// The clear is needed because an earlier short read leaves the stream in a failed state, in which
// the seek and read would fail too. A read that ends early counts as failure, though part of `out`
// may already be written.
bool ReadAt(std::ifstream& in, uint64_t offset, unsigned char* out, size_t count) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
  return static_cast<size_t>(in.gcount()) == count;
}

struct Header {
  float length = 0;
  int sampleRate = 0;
  int channels = 0;
};

// Walks the RIFF chunks by their sizes, reading only chunk headers and the format.
bool ReadWavHeader(std::ifstream& in, uint64_t fileSize, Header& out, std::string& error) {
  unsigned char riff[12];
  if (!ReadAt(in, 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return false;
  }
  bool haveFormat = false, haveData = false;
  uint32_t byteRate = 0;
  uint64_t dataSize = 0;
  uint64_t at = 12;
  unsigned char chunk[8];
  // Format and data may come in either order, and the walk ends once both are found. The bound on
  // `at` also ensures body <= fileSize, so the subtraction for the data size cannot wrap below
  // zero.
  while (!(haveFormat && haveData) && at + 8 <= fileSize && ReadAt(in, at, chunk, sizeof chunk)) {
    uint64_t size = Le32(chunk + 4);
    uint64_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Only the first 16 bytes are needed; a longer format chunk is accepted and its rest is
      // skipped by the step at the end of the loop.
      unsigned char fmt[16];
      if (size < sizeof fmt || !ReadAt(in, body, fmt, sizeof fmt)) {
        error = "broken WAV format chunk";
        return false;
      }
      out.channels = Le16(fmt + 2);
      out.sampleRate = static_cast<int>(Le32(fmt + 4));
      byteRate = Le32(fmt + 8);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Streamed files leave the size open (0xFFFFFFFF); the file's end bounds it.
      dataSize = std::min<uint64_t>(size, fileSize - body);
      haveData = true;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a body at 20 with size 5
    // puts the next chunk at 26. Each step moves at least 8 bytes on, so even chunks of size 0
    // cannot stall the walk.
    at = body + size + (size & 1);
  }
  if (!haveFormat) {
    error = "WAV file without a format chunk";
    return false;
  }
  if (out.channels == 0 || out.sampleRate <= 0) {
    error = "WAV format chunk with no channels or no sample rate";
    return false;
  }
  if (!haveData) {
    error = "WAV file without sound data";
    return false;
  }
  // For example, 176400 data bytes at 88200 bytes per second last 2 seconds. A byte rate of 0
  // leaves the length at 0, meaning unknown.
  if (byteRate > 0) out.length = static_cast<float>(static_cast<double>(dataSize) / byteRate);
  return true;
}

// The first page names the codec and its rate; the granule position of the last page is the
// stream's length in samples. Page checksums are the decoder's business.
bool ReadOggHeader(std::ifstream& in, uint64_t fileSize, Header& out, std::string& error) {
  unsigned char page[27];
  if (!ReadAt(in, 0, page, sizeof page) || std::memcmp(page, "OggS", 4) != 0) {
    error = "not an OGG file (no OggS page)";
    return false;
  }
  // Kept so that the search for the last page accepts only pages of this same stream.
  uint32_t serial = Le32(page + 14);
  int segments = page[26];
  std::vector<unsigned char> lacing(segments);
  if (segments == 0 || !ReadAt(in, 27, lacing.data(), lacing.size())) {
    error = "broken first OGG page";
    return false;
  }
  // A packet's size is the sum of its lacing values up to and including the first one below 255:
  // values 255 and 10 make a packet of 265 bytes.
  size_t packetSize = 0;
  for (unsigned char l : lacing) {
    packetSize += l;
    if (l < 255) break;
  }
  // The fields used below end at byte 16, so a capped copy is enough however large the packet
  // claims to be. The size tests in the branches guard those fixed offsets against a short packet.
  std::vector<unsigned char> packet(std::min<size_t>(packetSize, 64));
  if (!ReadAt(in, 27 + static_cast<uint64_t>(segments), packet.data(), packet.size())) {
    error = "broken first OGG page";
    return false;
  }
  uint64_t preSkip = 0;
  int granuleRate = 0;
  if (packet.size() >= 16 && packet[0] == 1 && std::memcmp(packet.data() + 1, "vorbis", 6) == 0) {
    out.channels = packet[11];
    out.sampleRate = static_cast<int>(Le32(packet.data() + 12));
    granuleRate = out.sampleRate;
  } else if (packet.size() >= 19 && std::memcmp(packet.data(), "OpusHead", 8) == 0) {
    out.channels = packet[9];
    // Samples the decoder discards at the start; they are counted in the granule position and must
    // be taken off the length.
    preSkip = Le16(packet.data() + 10);
    out.sampleRate = static_cast<int>(Le32(packet.data() + 12));
    granuleRate = 48000;  // Opus counts granules at 48 kHz whatever the input rate was
    if (out.sampleRate <= 0) out.sampleRate = granuleRate;
  } else {
    error = "OGG file that is neither Vorbis nor Opus";
    return false;
  }
  if (out.channels == 0 || out.sampleRate <= 0 || granuleRate <= 0) {
    error = "OGG stream with no channels or no sample rate";
    return false;
  }
  uint64_t tailStart = fileSize > 65536 ? fileSize - 65536 : 0;
  std::vector<unsigned char> tail(fileSize - tailStart);
  if (!ReadAt(in, tailStart, tail.data(), tail.size())) return true;  // length stays unknown
  // Searches backwards, so the first match is the last page. The start leaves room for a whole
  // 27-byte page header: in a tail of 100 bytes `i` runs from 73 down to 0, and a tail under 27
  // bytes is not searched.
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    if (std::memcmp(tail.data() + i, "OggS", 4) != 0 || Le32(tail.data() + i + 14) != serial) continue;
    uint64_t granule = Le64(tail.data() + i + 6);
    // All ones marks a page on which no packet ends, so it gives no length. The second test keeps
    // the unsigned subtraction from wrapping. An Opus granule of 96312 with a pre-skip of 312
    // gives 96000 / 48000 = 2 seconds.
    if (granule != ~0ull && granule > preSkip)
      out.length = static_cast<float>(static_cast<double>(granule - preSkip) / granuleRate);
    break;
  }
  return true;
}

std::string LowerExtension(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold in non-ASCII names.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// The weak pointer lets a clip die with its last user. Size and write time tell whether the file
// is still the one the clip was read from.
struct CacheEntry {
  std::weak_ptr<SoundClip> clip;
  uint64_t size = 0;
  fs::file_time_type written;
};

std::map<std::string, CacheEntry>& Cache() {
  static std::map<std::string, CacheEntry> cache;
  return cache;
}

}  // namespace

SoundClip::~SoundClip() = default;

std::shared_ptr<SoundClip> SoundClip::Load(const std::string& path, std::string& error) {
  std::string ext = LowerExtension(path);
  Format format = ext == ".wav" ? Format::Wav : ext == ".ogg" ? Format::Ogg : Format::None;
  if (format == Format::None) {
    error = "not a sound: only .wav and .ogg files play";
    return nullptr;
  }
  std::string file = AssetStore::FilePath(path);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = "file not found: " + file;
    return nullptr;
  }
  // Taken before the header is read, so a file rewritten meanwhile no longer matches its entry and
  // is read afresh next time.
  uint64_t size = fs::file_size(file, ec);
  fs::file_time_type written = fs::last_write_time(file, ec);
  // The same unchanged file gives the same clip, so it is decoded once however many play it.
  auto& cache = Cache();
  auto it = cache.find(file);
  if (it != cache.end()) {
    // When the file has changed, a new clip is made and takes over the entry; holders of the old
    // clip keep it.
    if (auto alive = it->second.clip.lock(); alive && it->second.size == size && it->second.written == written)
      return alive;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read: " + file;
    return nullptr;
  }
  // The content decides, as it does for the decoder: the page ships its long sounds as Ogg
  // Vorbis under their .wav names, so that scenes name one file on every platform.
  unsigned char magic[4];
  if (ReadAt(in, 0, magic, sizeof magic)) {
    if (std::memcmp(magic, "OggS", 4) == 0) format = Format::Ogg;
    if (std::memcmp(magic, "RIFF", 4) == 0) format = Format::Wav;
  }
  Header header;
  // If the first bytes matched neither signature, the extension's format stands and its reader
  // reports the error.
  bool ok = format == Format::Wav ? ReadWavHeader(in, size, header, error) : ReadOggHeader(in, size, header, error);
  if (!ok) return nullptr;

  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<SoundClip> clip(new SoundClip());
  clip->_path = path;
  clip->_file = file;
  clip->_format = format;
  clip->_length = header.length;
  clip->_sampleRate = header.sampleRate;
  clip->_channels = header.channels;
  // Drop entries of clips nobody holds any more before adding one.
  for (auto e = cache.begin(); e != cache.end();) e = e->second.clip.expired() ? cache.erase(e) : std::next(e);
  cache[file] = CacheEntry{clip, size, written};
  return clip;
}

// One instance serves every caller and lives until exit. It never enters the cache, and its format
// None and length 0 are the member defaults.
std::shared_ptr<SoundClip> SoundClip::Placeholder() {
  static std::shared_ptr<SoundClip> silent = [] {
    std::shared_ptr<SoundClip> clip(new SoundClip());
    clip->_placeholder = true;
    return clip;
  }();
  return silent;
}

}  // namespace engine
