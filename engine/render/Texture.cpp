/*
 * Loads pictures by path and hands out their renderer-side textures. Load() reads only the start
 * of a file, to learn its kind and size; Native() later passes the request on to
 * SdlTextureBackend. Two process-wide tables support this: a cache that shares one Texture per
 * path while somebody holds it, and a set of live Impl pointers through which ReleaseTexturesOf()
 * reaches every texture.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureImpl.h"
#include "engine/render/sdl/SdlTextureBackend.h"

namespace engine {
namespace {

// Leaked on purpose: textures held by statics die after any ordinary static would.
std::unordered_set<Texture::Impl*>& Live() {
  static auto* live = new std::unordered_set<Texture::Impl*>();
  return *live;
}

// The pointers are weak, so the cache never keeps a texture alive. An expired entry stays until a
// sweep or until its path is loaded again.
std::map<std::string, std::weak_ptr<Texture>>& Cache() {
  static auto* cache = new std::map<std::string, std::weak_ptr<Texture>>();
  return *cache;
}

void SweepCache() {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
}

// A path starting with a slash is used as it stands; any other is resolved by the asset store.
std::string FileOf(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return AssetStore::FilePath(path);
}

// Enough of the file to find the root element; SVG files start with at most a comment or two.
constexpr size_t HeadLimit = 256 * 1024;

enum class ReadResult { Ok, Missing, Unreadable };

ReadResult ReadHead(const std::string& file, std::string& head) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return ReadResult::Missing;
  if (std::filesystem::is_directory(file, ec)) return ReadResult::Unreadable;
  std::ifstream in(file, std::ios::binary);
  if (!in) return ReadResult::Unreadable;
  head.resize(4096);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // The buffer is cut to the bytes really read, since a small file does not fill it.
  head.resize(static_cast<size_t>(in.gcount()));
  // Most SVG roots sit in the first block; read on only for the rare one that does not.
  while (in && head.find("<svg") == std::string::npos && head.size() < HeadLimit) {
    // Each round doubles the buffer, from 4096 bytes up to HeadLimit. A short read puts the stream
    // in a failed state, which ends the loop at the end of the file.
    size_t old = head.size();
    head.resize(old * 2);
    in.read(head.data() + old, static_cast<std::streamsize>(old));
    head.resize(old + static_cast<size_t>(in.gcount()));
  }
  return ReadResult::Ok;
}

bool IsPng(const std::string& head) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (head.size() < 8) return false;
  for (int i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(head[i]) != sig[i]) return false;
  return true;
}

// The caller makes sure that four bytes exist from `at`. The cast to unsigned char stops bytes of
// 0x80 and above from being sign-extended. Bytes 00 00 02 1C give 2 * 256 + 28 = 540.
uint32_t BigEndian32(const std::string& s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

bool PngSize(const std::string& head, int& w, int& h) {
  // After the 8-byte signature come the chunk's length and, at offset 12, its type; width and
  // height follow at 16 and 20, so 24 bytes are needed.
  if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0) return false;
  uint32_t pw = BigEndian32(head, 16), ph = BigEndian32(head, 20);
  // The upper bound also keeps both casts to int in range.
  if (pw == 0 || ph == 0 || pw > (1u << 24) || ph > (1u << 24)) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

// The opening tag of the root <svg> element, comments and the XML prolog skipped.
bool FindSvgTag(const std::string& text, std::string& tag) {
  size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string::npos) {
    if (text.compare(pos, 4, "<!--") == 0) {
      // The search goes on from the end of the comment, so an <svg> written inside one is not
      // taken for the root.
      pos = text.find("-->", pos + 4);
      if (pos == std::string::npos) return false;
      continue;
    }
    // The character after the name must end it, so a longer element name that merely begins with
    // "svg" does not match.
    if (text.compare(pos, 4, "<svg") == 0 && pos + 4 < text.size() &&
        (std::isspace(static_cast<unsigned char>(text[pos + 4])) || text[pos + 4] == '>' || text[pos + 4] == '/')) {
      char quote = 0;
      for (size_t i = pos + 4; i < text.size(); ++i) {
        char c = text[i];
        // Inside quotes a '>' is part of the value and does not close the tag.
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          tag = text.substr(pos + 4, i - pos - 4);
          return true;
        }
      }
      return false;
    }
    ++pos;
  }
  return false;
}

// The value of attribute `name` in a tag's attribute text; empty when absent.
std::string Attribute(const std::string& tag, const std::string& name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string::npos) {
    // Requiring a space or the start before the name keeps "width" from matching inside
    // "stroke-width".
    bool startOk = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t i = pos + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (startOk && i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        size_t end = tag.find(tag[i], i + 1);
        if (end == std::string::npos) return "";
        return tag.substr(i + 1, end - i - 1);
      }
    }
    pos += name.size();
  }
  return "";
}

// A length in pixels at 96 dpi, as the rasteriser reads it; 0 for none or a percentage.
float Length(const std::string& text) {
  const char* s = text.c_str();
  char* end = nullptr;
  float v = std::strtof(s, &end);
  // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
  if (end == s || !(v > 0) || !std::isfinite(v)) return 0;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (unit.empty() || unit == "px") return v;
  // 72pt make one inch and so give 96 pixels, as 25.4mm do.
  if (unit == "pt") return v * 96.0f / 72.0f;
  if (unit == "pc") return v * 16.0f;
  if (unit == "mm") return v * 96.0f / 25.4f;
  if (unit == "cm") return v * 96.0f / 2.54f;
  if (unit == "in") return v * 96.0f;
  return 0;
}

bool SvgSize(const std::string& head, int& w, int& h, float& rasterScale) {
  std::string tag;
  if (!FindSvgTag(head, tag)) return false;
  // An optional hint of the art: soft pictures may be rasterised below the screen's density.
  float hint = std::strtof(Attribute(tag, "data-raster-scale").c_str(), nullptr);
  // A missing attribute parses as 0, which falls outside the range and gives the full scale of 1.
  rasterScale = hint > 0 && hint <= 1 ? hint : 1;
  float width = Length(Attribute(tag, "width"));
  float height = Length(Attribute(tag, "height"));
  std::string box = Attribute(tag, "viewBox");
  // Commas become spaces because strtof skips leading spaces but stops at a comma: "0,0,24,24"
  // then reads as four numbers. If parsing stops early, the remaining values are 0.
  for (char& c : box)
    if (c == ',') c = ' ';
  float vb[4] = {0, 0, 0, 0};
  const char* p = box.c_str();
  for (float& v : vb) {
    char* end = nullptr;
    v = std::strtof(p, &end);
    if (end == p) break;
    p = end;
  }
  // A missing dimension takes the viewBox's, as the rasteriser does.
  if (!(width > 0)) width = vb[2];
  if (!(height > 0)) height = vb[3];
  if (!(width > 0) || !(height > 0) || width > 1e6f || height > 1e6f) return false;
  // Sizes round up to whole pixels, with a little slack for float error: 100.2 becomes 101, but
  // 100.0005 stays 100.
  w = static_cast<int>(std::ceil(width - 1e-3f));
  h = static_cast<int>(std::ceil(height - 1e-3f));
  return true;
}

}  // namespace

void ReleaseTexturesOf(void* nativeRenderer) {
  for (Texture::Impl* impl : Live()) SdlTextureBackend::Release(*impl, nativeRenderer);
}

Texture::~Texture() {
  if (!_impl) return;
  // Native textures are released while the Impl still exists, and its raw pointer leaves the live
  // set before the memory is freed; otherwise ReleaseTexturesOf() would visit a dead Impl.
  SdlTextureBackend::Release(*_impl, nullptr);
  Live().erase(_impl.get());
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
  auto& cache = Cache();
  auto it = cache.find(path);
  if (it != cache.end())
    if (auto kept = it->second.lock()) return kept;
  if (path.empty()) {
    error = "no picture path given";
    return nullptr;
  }
  std::string file = FileOf(path);
  std::string head;
  switch (ReadHead(file, head)) {
    case ReadResult::Missing:
      error = "no such file " + path;
      return nullptr;
    case ReadResult::Unreadable:
      error = path + " cannot be read";
      return nullptr;
    case ReadResult::Ok:
      break;
  }
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  int w = 0, h = 0;
  if (IsPng(head)) {
    if (!PngSize(head, w, h)) {
      error = path + " is a broken PNG (no image header)";
      return nullptr;
    }
    impl->source = Impl::Source::Png;
  } else if (head.find("<svg") != std::string::npos) {
    if (!SvgSize(head, w, h, impl->rasterScale)) {
      error = path + ": the <svg> element gives no usable width, height or viewBox";
      return nullptr;
    }
    impl->source = Impl::Source::Svg;
  } else {
    error = path + " is not an SVG or PNG picture";
    return nullptr;
  }
  std::shared_ptr<Texture> t(new Texture());
  t->_path = path;
  t->_width = w;
  t->_height = h;
  // Registered before the move; moving the unique_ptr does not change the address held in the set.
  Live().insert(impl.get());
  t->_impl = std::move(impl);
  // Sweeping only once the cache has grown to a threshold spreads the cost over many loads. If 50
  // entries survive, the next sweep waits for 100; if 10 survive, for 64.
  static size_t sweepAt = 64;
  if (cache.size() >= sweepAt) {
    SweepCache();
    sweepAt = std::max<size_t>(64, cache.size() * 2);
  }
  cache[path] = t;
  return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<unsigned char> rgba) {
  if (width <= 0 || height <= 0) {
    // A size that is not positive yields a single transparent pixel, so the result is never null
    // or empty.
    width = height = 1;
    rgba.assign(4, 0);
  }
  // Short pixel data is padded with zeros and surplus data is cut, so the buffer matches the size.
  rgba.resize(static_cast<size_t>(width) * height * 4, 0);
  std::shared_ptr<Texture> t(new Texture());
  t->_width = width;
  t->_height = height;
  t->_impl = std::make_unique<Impl>();
  t->_impl->source = Impl::Source::Pixels;
  t->_impl->rgba = std::move(rgba);
  Live().insert(t->_impl.get());
  return t;
}

std::shared_ptr<Texture> Texture::Placeholder() {
  // Built once, on the first call, and then shared by all callers; the static keeps it alive.
  static std::shared_ptr<Texture> placeholder = [] {
    constexpr int Size = 64, Cell = 8;
    std::vector<unsigned char> rgba(Size * Size * 4);
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        // Cells whose column and row add up to an even number are magenta: pixel (9, 0) lies in
        // cell (1, 0) and is white.
        bool magenta = ((x / Cell) + (y / Cell)) % 2 == 0;
        unsigned char* p = &rgba[(y * Size + x) * 4];
        p[0] = 255;
        p[1] = magenta ? 0 : 255;
        p[2] = 255;
        p[3] = 255;
      }
    auto t = FromPixels(Size, Size, std::move(rgba));
    t->_placeholder = true;
    return t;
  }();
  return placeholder;
}

uint64_t Texture::Generation() const { return _impl ? _impl->generation : 0; }

void Texture::ReleaseAllNative() { ReleaseTexturesOf(nullptr); }

void* Texture::Native(Renderer& renderer, float pixelScale, bool grayscale) {
  void* sdl = renderer.Native();
  // Returns null when the renderer has no native handle.
  if (!sdl || !_impl) return nullptr;
  return SdlTextureBackend::Native(*this, *_impl, sdl, pixelScale, grayscale);
}

}  // namespace engine
