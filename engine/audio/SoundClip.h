#pragma once
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"

namespace engine {

/// A sound asset: a WAV or OGG (Vorbis or Opus) file, chosen by the asset path's extension.
/// Loading only reads the file's header, so a scene with many sounds loads fast; the samples are
/// decoded when the clip is first played on a device. Clips are shared: one per file while in use.
class SoundClip {
 public:
  enum class Format { None, Wav, Ogg };

  /// nullptr with the reason in `error` when the file is missing or its header is not a WAV or
  /// OGG sound. A file whose header reads but whose samples cannot be decoded loads; it gives
  /// one error line at its first play and stays silent.
  static std::shared_ptr<SoundClip> Load(const std::string& path, std::string& error);
  /// A silent clip, used in place of one that could not be loaded.
  static std::shared_ptr<SoundClip> Placeholder();

  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;
  ~SoundClip();

  /// The asset path it was loaded from; empty for the placeholder.
  const std::string& Path() const { return _path; }
  /// The file it was read from (the asset root may change later).
  const std::string& FilePath() const { return _file; }
  Format GetFormat() const { return _format; }
  /// Seconds; 0 when the header does not tell.
  float Length() const { return _length; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  bool IsPlaceholder() const { return _placeholder; }
  /// Decoding was tried and failed (its error line was written); the clip stays silent.
  bool IsUndecodable() const { return _undecodable; }

 private:
  friend class MixerBackend;
  SoundClip() = default;

  std::string _path;
  std::string _file;
  Format _format = Format::None;
  float _length = 0;
  int _sampleRate = 0;
  int _channels = 0;
  bool _placeholder = false;
  bool _undecodable = false;
  // The samples in the open device's format, and which opening of the device they were made for.
  std::shared_ptr<void> _decoded;
  unsigned _decodedFor = 0;
};

/// A sound field of a scene file is the path of a sound file.
template <>
struct FieldCodec<std::shared_ptr<SoundClip>> : AssetFieldCodec<SoundClip> {};

}  // namespace engine
