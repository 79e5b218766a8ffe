/*
 * Turns text into textures with SDL_ttf and keeps the results, so that text drawn every frame is
 * rasterised once. Render looks up its cache first; on a miss it cleans the text, takes a font of
 * the right size and style, draws in white and stores the texture. Styled chooses between the bold
 * face and an emboldened regular one, and each FontFace opens its file at a size on first use.
 * When no font opens, measuring falls back to estimates and rendering to transparent pictures, so
 * callers still get usable sizes. The caches have no locks, and an SDL_ttf font carries its style
 * as state, so it is set again before each use.
 */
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
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The count limit matters for many small texts, the byte limit below for a few large ones; Render
// drops entries from the least recently used end until both hold.
constexpr size_t RenderCacheSize = 256;
// Kept pixels (a copy and the backend texture each) stay below this whatever the count.
constexpr size_t RenderCacheBytes = 16u << 20;
// A text on screen is drawn every frame; one no frame drew for this long belongs to a screen
// left behind (every hint once opened, both languages' words), and leaves the cache when the
// next text is drawn, so that memory follows what is shown instead of all that ever was.
constexpr int64_t RenderKeepFrames = 600;
// Each open size keeps its own glyph cache; a screen uses a handful of sizes at a time.
constexpr size_t OpenSizesMax = 12;
// FontFace::At clamps to this range before it looks a size up, so a request for 0 shares the font
// opened at 1, and one for 4000 the font opened at 512.
constexpr int MinPixelSize = 1, MaxPixelSize = 512;

// Starts SDL_ttf on first need. A failure is logged once, but each later call tries again.
bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() == 0) return true;
  static bool logged = false;
  if (!logged) Log::Error(std::string("Fonts cannot be drawn: ") + TTF_GetError());
  logged = true;
  return false;
}

// An absolute path, such as a system font, is used as it stands; any other goes through the asset
// store.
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
    // The leading bits give the sequence length: 0xE4 >> 4 is 0xE, so three bytes. A stray
    // continuation byte such as 0x80 matches nothing and gets 0, which marks it bad.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= n;
    // The length test before this loop keeps s[i + k] inside the text when a sequence is cut off
    // at the end.
    for (int k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
    if (ok && len > 1) {
      uint32_t cp = len == 2 ? (c & 0x1Fu) << 6 | (s[i + 1] & 0x3Fu)
                    : len == 3
                        ? (c & 0x0Fu) << 12 | (s[i + 1] & 0x3Fu) << 6 | (s[i + 2] & 0x3Fu)
                        : (c & 0x07u) << 18 | (s[i + 1] & 0x3Fu) << 12 | (s[i + 2] & 0x3Fu) << 6 | (s[i + 3] & 0x3Fu);
      // The smallest code point each length may encode. The bytes C0 80 decode to 0, below 0x80,
      // so this overlong form is refused; the surrogate range and values past 0x10FFFF are refused
      // too.
      static const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= least[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (!ok) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so decoding picks up again at the next valid start. E4 BD at the
      // end of a text becomes two U+FFFD.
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

// Counts the bytes that do not continue a sequence: a text of a one-, a two- and a three-byte
// character has 6 bytes and gives 3.
int CodepointCount(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

int StyleOf(bool bold, bool italic) { return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0); }

// Only the horizontal part of the alignment matters inside the picture, so Top and Bottom centre
// their lines just as Center does.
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

// Copies the surface into tightly packed RGBA bytes; the caller still owns `s`. Returns null when
// the conversion fails.
std::shared_ptr<Texture> TextureOfSurface(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Row by row, because a surface's pitch may be wider than its w * 4 bytes of pixels.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                pixels.data() + static_cast<size_t>(y) * rgba->w * 4);
  SDL_UnlockSurface(rgba);
  auto t = Texture::FromPixels(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return t;
}

// Weak references let a font go with its last user; Load then replaces the expired entry. The map
// is never destroyed, so it stays usable while other statics are torn down at exit.
std::map<std::string, std::weak_ptr<Font>>& Loaded() {
  static auto* loaded = new std::map<std::string, std::weak_ptr<Font>>();
  return *loaded;
}

// One font file opened at the sizes in use.
struct FontFace {
  struct Open {
    TTF_Font* font;
    uint64_t lastUse;
  };
  std::string path;
  long index = 0;
  std::map<int, Open> sizes;
  // Counts uses, not time: the size with the smallest lastUse is the one to close.
  uint64_t useClock = 0;
  bool broken = false;  // the file would not open

  FontFace(std::string p, long i) : path(std::move(p)), index(i) {}
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace() {
    for (auto& [size, open] : sizes) TTF_CloseFont(open.font);
  }

  // Gives the font at a size, opening it if needed. The face keeps ownership, and a later call for
  // another size may close it, so the pointer is for immediate use.
  TTF_Font* At(int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) {
      it->second.lastUse = ++useClock;
      return it->second.font;
    }
    // Sizes already open are served above even when the face is broken; the flag only stops
    // further attempts to open the file, and with them a log line on every draw.
    if (broken || !EnsureTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(FileOf(path).c_str(), pixelSize, index);
    if (!font) {
      broken = true;
      Log::Error("Cannot open font " + path + ": " + TTF_GetError());
      return nullptr;
    }
    // The new size is opened before an old one is closed, so a failed open costs no working size.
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

// "Assets/Fonts/Game.otf" -> "Assets/Fonts/Game-Bold.otf"
std::string BoldSiblingOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a directory: "a/b.c/Game" has no extension and gives
  // "a/b.c/Game-Bold".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-Bold";
  return path.substr(0, dot) + "-Bold" + path.substr(dot);
}

}  // namespace

struct Font::Impl {
  std::unique_ptr<FontFace> regular;
  std::unique_ptr<FontFace> bold;  // empty: bold text is emboldened from the regular face

  struct Entry {
    // Kept here as well as in the index, so that dropping the last list entry can find its index
    // entry.
    std::string key;
    std::shared_ptr<Texture> texture;
    int64_t drawnAt = 0;  // Time::FrameCount() of its last use
  };
  std::list<Entry> renders;  // most recent first
  // List iterators survive splicing and the removal of other entries, so they can be stored here.
  // Both containers must hold the same keys.
  std::unordered_map<std::string, std::list<Entry>::iterator> renderIndex;
  size_t renderBytes = 0;

  // Four bytes a pixel: 200x40 counts as 32000. Adding and removing an entry must use the same
  // figure, or renderBytes drifts.
  static size_t BytesOf(const std::shared_ptr<Texture>& t) {
    return t ? static_cast<size_t>(t->Width()) * static_cast<size_t>(t->Height()) * 4 : 0;
  }

  /// The font to draw with at this size and style, its style already set; nullptr when none opens.
  TTF_Font* Styled(int pixelSize, bool wantBold, bool italic) {
    // A real bold face is used without the bold style, which would thicken it a second time. If it
    // does not open, the regular face is emboldened instead.
    if (wantBold && bold) {
      if (TTF_Font* font = bold->At(pixelSize)) {
        TTF_SetFontStyle(font, StyleOf(false, italic));
        return font;
      }
    }
    TTF_Font* font = regular ? regular->At(pixelSize) : nullptr;
    if (font) TTF_SetFontStyle(font, StyleOf(wantBold, italic));
    return font;
  }

  TTF_Font* Plain(int pixelSize) { return regular ? regular->At(pixelSize) : nullptr; }
};

Font::~Font() = default;

// A face is found broken only when a size is first opened, so this can turn from true to false
// after the first bold text.
bool Font::HasBoldFace() const { return _impl->bold && !_impl->bold->broken; }

namespace {
std::shared_ptr<Font>& ChosenDefault() {
  static auto* chosen = new std::shared_ptr<Font>();
  return *chosen;
}
}  // namespace

void Font::SetDefault(std::shared_ptr<Font> font) { ChosenDefault() = std::move(font); }

// The chosen font is looked at on every call, so SetDefault works at any time, and setting null
// brings back the one searched for here.
std::shared_ptr<Font> Font::Default() {
  if (const std::shared_ptr<Font>& chosen = ChosenDefault()) return chosen;
  // The search runs once and goes by which files exist, since faces open later. With none found
  // the font has no regular face, and its methods use their fallbacks.
  static std::shared_ptr<Font> font = [] {
    std::shared_ptr<Font> f(new Font());
    f->_impl = std::make_unique<Impl>();
    auto use = [&](const std::string& path, long index, const std::string& boldPath, long boldIndex) {
      f->_path = path;
      f->_impl->regular = std::make_unique<FontFace>(path, index);
      if (!boldPath.empty()) f->_impl->bold = std::make_unique<FontFace>(boldPath, boldIndex);
    };
    auto assetBold = [](const std::string& path) {
      std::string bold = BoldSiblingOf(path);
      return AssetStore::Exists(bold) ? bold : std::string();
    };
    const std::string noto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const std::string notoBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    const long notoSc = 2;  // Noto Sans CJK SC: the Simplified Chinese glyph forms
    if (AssetStore::Exists("Assets/Fonts/Game.ttf")) {
      use("Assets/Fonts/Game.ttf", 0, assetBold("Assets/Fonts/Game.ttf"), 0);
    } else if (AssetStore::Exists("Assets/Fonts/Game.otf")) {
      use("Assets/Fonts/Game.otf", 0, assetBold("Assets/Fonts/Game.otf"), 0);
    } else if (FileExists(noto)) {
      use(noto, notoSc, FileExists(notoBold) ? notoBold : std::string(), notoSc);
    } else if (FileExists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
      use("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, std::string(), 0);
    } else {
      Log::Error("No font found: add Assets/Fonts/Game.ttf or install fonts-noto-cjk; text will not show");
    }
    return f;
  }();
  return font;
}

// Shares one Font for each path while somebody holds it. On failure it returns null with `error`
// set and remembers nothing, so a later call tries afresh.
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
  f->_impl->regular = std::make_unique<FontFace>(path, 0);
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
  // The face now owns the probe and closes it. Use counts start at 1, so with 0 this size is the
  // first to be closed unless text is drawn at it.
  f->_impl->regular->sizes[16] = {probe, 0};
  std::string boldPath = BoldSiblingOf(path);
  if (FileExists(FileOf(boldPath))) f->_impl->bold = std::make_unique<FontFace>(boldPath, 0);
  loaded[path] = f;
  return f;
}

// Measures the text unwrapped, broken only at '\n'. Without a font it guesses: "abcd" at size 16
// is 4 * 0.55 * 16 = 35.2 wide and 20 high.
Vec2 Font::Measure(const std::string& text, int pixelSize, bool bold, bool italic) {
  std::string clean = CleanUtf8(text);
  TTF_Font* font = _impl->Styled(pixelSize, bold, italic);
  if (!font) {
    float size = static_cast<float>(std::max(pixelSize, 0));
    return {0.55f * size * static_cast<float>(CodepointCount(clean)), std::ceil(size * 1.2f)};
  }
  int widest = 0, lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = clean.find('\n', start);
    std::string line = clean.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    // Empty lines count too: "ab\n" has two lines, and an empty text has one.
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The first line takes the font's height and each further one the line skip: with 20 and 22,
  // three lines are 64 high. Render sizes its blank pictures the same way.
  int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

int Font::LineHeight(int pixelSize) {
  TTF_Font* font = _impl->Plain(pixelSize);
  if (!font) return static_cast<int>(std::ceil(std::max(pixelSize, 0) * 1.2f));
  return TTF_FontLineSkip(font);
}

std::shared_ptr<Texture> Font::Render(const std::string& text, int pixelSize, bool bold, bool italic, int wrapWidth,
                                      TextAlign align) {
  // All that shapes the picture goes into the key; colour does not, as text is drawn white and one
  // picture serves every tint. No part after the last separator can contain it, so two requests
  // never share a key.
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "") + (italic ? "i" : "") + "/" + std::to_string(wrapWidth) + "/" +
         std::to_string(static_cast<int>(align));
  Impl& impl = *_impl;
  const int64_t now = Time::FrameCount();
  auto found = impl.renderIndex.find(key);
  if (found != impl.renderIndex.end()) {
    // Moves the entry to the front without copying it, and the stored iterator stays valid.
    impl.renders.splice(impl.renders.begin(), impl.renders, found->second);
    found->second->drawnAt = now;
    return found->second->texture;
  }

  std::string clean = CleanUtf8(text);
  TTF_Font* font = impl.Styled(pixelSize, bold, italic);
  std::shared_ptr<Texture> made;
  if (!font) {
    made = Transparent(1, LineHeight(pixelSize));
  } else if (clean.find_first_not_of('\n') == std::string::npos) {
    // Nothing to draw (SDL_ttf refuses empty text): a clear picture as tall as the lines.
    int lines = static_cast<int>(std::count(clean.begin(), clean.end(), '\n')) + 1;
    made = Transparent(1, TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font));
  } else {
    // The alignment is state of the shared font, so it is set before every drawing.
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

  impl.renders.push_front({key, made, now});
  impl.renderIndex[key] = impl.renders.begin();
  impl.renderBytes += Impl::BytesOf(made);
  // Each use moves an entry to the front and stamps it, so the back is the oldest and checking it
  // alone is enough. At frame 1000 an entry last drawn at 399 goes and one at 400 stays. The
  // newest is kept even if it exceeds the byte limit by itself.
  while (impl.renders.size() > 1 && (impl.renders.size() > RenderCacheSize || impl.renderBytes > RenderCacheBytes ||
                                     impl.renders.back().drawnAt < now - RenderKeepFrames)) {
    // The size and key are read from the entry, so both steps come before pop_back destroys it.
    // Callers that still hold the texture keep it alive.
    impl.renderBytes -= Impl::BytesOf(impl.renders.back().texture);
    impl.renderIndex.erase(impl.renders.back().key);
    impl.renders.pop_back();
  }
  return made;
}

}  // namespace engine
