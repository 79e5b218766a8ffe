/*
 * Builds WAV and Ogg files as byte strings, so the audio tests need no binary assets, and turns a
 * trace back into JSON. The little-endian helpers append to a string, Chunk and OggPage wrap a
 * body in its framing, and WavFile and OggFile join the pieces. LoadClip and TraceEvents serve the
 * tests after the bytes have been written and played.
 */
#include "audio/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace audiotest {
namespace {

void Le16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
void Le32(std::string& s, uint32_t v) {
  Le16(s, v & 0xffff);
  Le16(s, v >> 16);
}
void Le64(std::string& s, uint64_t v) {
  Le32(s, static_cast<uint32_t>(v));
  Le32(s, static_cast<uint32_t>(v >> 32));
}

void Chunk(std::string& s, const char* id, const std::string& body) {
  s += id;
  Le32(s, static_cast<uint32_t>(body.size()));
  s += body;
  // The pad byte is left out of the size above: "abc" is recorded as 3 but takes 4 bytes.
  if (body.size() % 2) s += '\0';
}

std::string OggPage(uint64_t granule, uint32_t sequence, uint8_t type, const std::string& packet) {
  std::string page = "OggS";
  page += '\0';
  page += static_cast<char>(type);
  Le64(page, granule);
  Le32(page, 0x5eed);  // stream serial
  Le32(page, sequence);
  Le32(page, 0);  // checksum: not checked by the header reader
  page += static_cast<char>(1);
  // One length byte describes the whole packet, so a packet must stay below 255 bytes; the longest
  // here is 200.
  page += static_cast<char>(packet.size());
  return page + packet;
}

}  // namespace

std::string WavFile(const WavShape& shape) {
  // Rounds up to whole bytes: 12 bits take (12 + 7) / 8 = 2.
  int bytesPerSample = (shape.bitsPerSample + 7) / 8;
  int blockAlign = shape.channels * bytesPerSample;
  std::string fmt;
  Le16(fmt, 1);  // PCM
  Le16(fmt, static_cast<uint32_t>(shape.channels));
  Le32(fmt, static_cast<uint32_t>(shape.sampleRate));
  Le32(fmt, static_cast<uint32_t>(shape.sampleRate * blockAlign));
  Le16(fmt, static_cast<uint32_t>(blockAlign));
  Le16(fmt, static_cast<uint32_t>(shape.bitsPerSample));
  std::string data;
  for (int i = 0; i < shape.frames * blockAlign; ++i) data += static_cast<char>((i * 3) & 0x1f);

  std::string body = "WAVE";
  if (shape.oddChunkFirst) Chunk(body, "junk", "abc");
  if (shape.listChunkFirst) {
    std::string info = "INFOISFT";
    Le32(info, 14);
    Chunk(body, "LIST", info + "Riddlebox test");
  }
  Chunk(body, "fmt ", fmt);
  if (shape.withData) Chunk(body, "data", data);
  std::string file = "RIFF";
  Le32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

std::string OggFile(int sampleRate, int channels, uint64_t lastGranule) {
  std::string id;
  id += '\x01';
  id += "vorbis";
  Le32(id, 0);
  id += static_cast<char>(channels);
  Le32(id, static_cast<uint32_t>(sampleRate));
  Le32(id, 0);
  Le32(id, 128000);
  Le32(id, 0);
  id += '\xb8';
  id += '\x01';
  std::string file = OggPage(0, 0, 0x02, id);
  file += OggPage(0, 1, 0x00, std::string(200, 'x'));
  // The length follows from this position: 88200 / 44100 Hz is 2 s.
  file += OggPage(lastGranule, 2, 0x04, std::string(100, 'y'));
  return file;
}

std::vector<nlohmann::json> TraceEvents(const std::string& trace, const std::string& event) {
  std::vector<nlohmann::json> out;
  std::istringstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) {
    // A line that is not valid JSON throws here and fails the test.
    nlohmann::json j = nlohmann::json::parse(line);
    if (event.empty() || j.value("event", "") == event) out.push_back(j);
  }
  return out;
}

std::shared_ptr<engine::SoundClip> LoadClip(const std::string& path) {
  std::string error;
  auto clip = engine::SoundClip::Load(path, error);
  // A failed expectation does not stop the test, so the caller may receive null.
  EXPECT_NE(clip, nullptr) << error;
  return clip;
}

}  // namespace audiotest
