#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr size_t RenderCacheSize = 256;
// Kept pixels (a copy and the backend texture each) stay below this whatever the count.
constexpr size_t RenderCacheBytes = 16u << 20;
// Each open size keeps its own glyph cache; a screen uses a handful of sizes at a time.
constexpr size_t OpenSizesMax = 12;
constexpr int MinPixelSize = 1, MaxPixelSize = 512;

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() == 0) return true;
  static bool logged = false;
  if (!logged) Log::Error(std::string("Fonts cannot be drawn: ") + TTF_GetError());
  logged = true;
  return false;
}

std::string FileOf(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return AssetStore::FilePath(path);
}

bool FileExists(const std::string& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

// Valid UTF-8 with every bad byte turned into U+FFFD, carriage returns dropped.
std::string CleanUtf8(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  size_t n = in.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
    if (ok && len > 1) {
      uint32_t cp = len == 2 ? (c & 0x1Fu) << 6 | (s[i + 1] & 0x3Fu)
                    : len == 3
                        ? (c & 0x0Fu) << 12 | (s[i + 1] & 0x3Fu) << 6 | (s[i + 2] & 0x3Fu)
                        : (c & 0x07u) << 18 | (s[i + 1] & 0x3Fu) << 12 | (s[i + 2] & 0x3Fu) << 6 | (s[i + 3] & 0x3Fu);
      static const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= least[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (!ok) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (c == '\r') {
      ++i;
      continue;
    }
    if (c == 0) break;  // the C API would stop here anyway
    out.append(in, i, static_cast<size_t>(len));
    i += static_cast<size_t>(len);
  }
  return out;
}

int CodepointCount(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

int StyleOf(bool bold, bool italic) { return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0); }

int WrapAlignOf(TextAlign align) {
  switch (align) {
    case TextAlign::Top:
    case TextAlign::Center:
    case TextAlign::Bottom:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}

std::shared_ptr<Texture> Transparent(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  return Texture::FromPixels(width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 4, 0));
}

std::shared_ptr<Texture> TextureOfSurface(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                pixels.data() + static_cast<size_t>(y) * rgba->w * 4);
  SDL_UnlockSurface(rgba);
  auto t = Texture::FromPixels(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return t;
}

std::map<std::string, std::weak_ptr<Font>>& Loaded() {
  static auto* loaded = new std::map<std::string, std::weak_ptr<Font>>();
  return *loaded;
}

}  // namespace

struct Font::Impl {
  struct Open {
    TTF_Font* font;
    uint64_t lastUse;
  };
  std::map<int, Open> sizes;
  uint64_t useClock = 0;
  bool broken = false;  // the file would not open; measures fall back to estimates

  using Entry = std::pair<std::string, std::shared_ptr<Texture>>;
  std::list<Entry> renders;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> renderIndex;
  size_t renderBytes = 0;

  static size_t BytesOf(const std::shared_ptr<Texture>& t) {
    return t ? static_cast<size_t>(t->Width()) * static_cast<size_t>(t->Height()) * 4 : 0;
  }

  ~Impl() {
    for (auto& [size, open] : sizes) TTF_CloseFont(open.font);
  }

  TTF_Font* At(const std::string& path, long faceIndex, int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) {
      it->second.lastUse = ++useClock;
      return it->second.font;
    }
    if (broken || !EnsureTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(FileOf(path).c_str(), pixelSize, faceIndex);
    if (!font) {
      broken = true;
      Log::Error("Cannot open font " + path + ": " + TTF_GetError());
      return nullptr;
    }
    if (sizes.size() >= OpenSizesMax) {
      auto oldest = std::min_element(sizes.begin(), sizes.end(),
                                     [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
      TTF_CloseFont(oldest->second.font);
      sizes.erase(oldest);
    }
    sizes[pixelSize] = {font, ++useClock};
    return font;
  }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    std::shared_ptr<Font> f(new Font());
    f->_impl = std::make_unique<Impl>();
    if (AssetStore::Exists("Assets/Fonts/Game.ttf")) {
      f->_path = "Assets/Fonts/Game.ttf";
    } else if (AssetStore::Exists("Assets/Fonts/Game.otf")) {
      f->_path = "Assets/Fonts/Game.otf";
    } else if (FileExists("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")) {
      f->_path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
      f->_faceIndex = 2;  // Noto Sans CJK SC: the Simplified Chinese glyph forms
    } else if (FileExists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
      f->_path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    } else {
      Log::Error("No font found: add Assets/Fonts/Game.ttf or install fonts-noto-cjk; text will not show");
      f->_impl->broken = true;
    }
    return f;
  }();
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  auto& loaded = Loaded();
  auto it = loaded.find(path);
  if (it != loaded.end())
    if (auto kept = it->second.lock()) return kept;
  if (!FileExists(FileOf(path))) {
    error = "no such file " + path;
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font());
  f->_path = path;
  f->_impl = std::make_unique<Impl>();
  if (!EnsureTtf()) {
    error = std::string("fonts cannot be drawn: ") + TTF_GetError();
    return nullptr;
  }
  // Opening one size proves it is a font; that size stays open for later use.
  TTF_Font* probe = TTF_OpenFontIndex(FileOf(path).c_str(), 16, 0);
  if (!probe) {
    error = path + " is not a font: " + TTF_GetError();
    return nullptr;
  }
  f->_impl->sizes[16] = {probe, 0};
  loaded[path] = f;
  return f;
}

Vec2 Font::Measure(const std::string& text, int pixelSize, bool bold, bool italic) {
  std::string clean = CleanUtf8(text);
  TTF_Font* font = _impl->At(_path, _faceIndex, pixelSize);
  if (!font) {
    float size = static_cast<float>(std::max(pixelSize, 0));
    return {0.55f * size * static_cast<float>(CodepointCount(clean)), std::ceil(size * 1.2f)};
  }
  TTF_SetFontStyle(font, StyleOf(bold, italic));
  int widest = 0, lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = clean.find('\n', start);
    std::string line = clean.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

int Font::LineHeight(int pixelSize) {
  TTF_Font* font = _impl->At(_path, _faceIndex, pixelSize);
  if (!font) return static_cast<int>(std::ceil(std::max(pixelSize, 0) * 1.2f));
  return TTF_FontLineSkip(font);
}

std::shared_ptr<Texture> Font::Render(const std::string& text, int pixelSize, bool bold, bool italic, int wrapWidth,
                                      TextAlign align) {
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "") + (italic ? "i" : "") + "/" + std::to_string(wrapWidth) + "/" +
         std::to_string(static_cast<int>(align));
  Impl& impl = *_impl;
  auto found = impl.renderIndex.find(key);
  if (found != impl.renderIndex.end()) {
    impl.renders.splice(impl.renders.begin(), impl.renders, found->second);
    return found->second->second;
  }

  std::string clean = CleanUtf8(text);
  TTF_Font* font = impl.At(_path, _faceIndex, pixelSize);
  std::shared_ptr<Texture> made;
  if (!font) {
    made = Transparent(1, LineHeight(pixelSize));
  } else if (clean.find_first_not_of('\n') == std::string::npos) {
    // Nothing to draw (SDL_ttf refuses empty text): a clear picture as tall as the lines.
    int lines = static_cast<int>(std::count(clean.begin(), clean.end(), '\n')) + 1;
    made = Transparent(1, TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font));
  } else {
    TTF_SetFontStyle(font, StyleOf(bold, italic));
    TTF_SetFontWrappedAlign(font, WrapAlignOf(align));
    SDL_Color white{255, 255, 255, 255};
    // Wrapped even without a width: that is what breaks lines at '\n'.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, clean.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (s) {
      made = TextureOfSurface(s);
      SDL_FreeSurface(s);
    }
    if (!made) {
      Log::Warning("Cannot draw text '" + clean.substr(0, 40) + "': " + TTF_GetError());
      made = Transparent(1, TTF_FontHeight(font));
    }
  }

  impl.renders.emplace_front(key, made);
  impl.renderIndex[key] = impl.renders.begin();
  impl.renderBytes += Impl::BytesOf(made);
  while (impl.renders.size() > 1 && (impl.renders.size() > RenderCacheSize || impl.renderBytes > RenderCacheBytes)) {
    impl.renderBytes -= Impl::BytesOf(impl.renders.back().second);
    impl.renderIndex.erase(impl.renders.back().first);
    impl.renders.pop_back();
  }
  return made;
}

}  // namespace engine
