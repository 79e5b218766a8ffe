#pragma once
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A TrueType or OpenType font file, drawn at any pixel size.
/// Bold text is drawn with the font's bold face when it has one (for "Name.otf", the file
/// "Name-Bold.otf" beside it); without one, bold is the regular outlines emboldened.
class Font {
 public:
  /// The font of every text without one of its own: the one `SetDefault` gave, else the game's
  /// font (Assets/Fonts/Game.otf and Game-Bold.otf, or else Noto Sans CJK SC from the OS packages).
  static std::shared_ptr<Font> Default();
  /// Draws every text without a font of its own with `font` from now on (a text lays itself out
  /// again when its font changes); nullptr brings back the game's font.
  static void SetDefault(std::shared_ptr<Font> font);
  static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
  static std::shared_ptr<Font> Placeholder() { return Default(); }
  /// Bold text is drawn with a bold face of its own, not emboldened.
  bool HasBoldFace() const;

  /// Size in pixels of one line of `text` (no wrapping).
  Vec2 Measure(const std::string& text, int pixelSize, bool bold, bool italic);
  int LineHeight(int pixelSize);
  /// White text on transparent pixels (tint it when drawing). With wrapWidth > 0 lines wrap at
  /// that width and align as given. Cached by all arguments.
  std::shared_ptr<Texture> Render(const std::string& text, int pixelSize, bool bold, bool italic, int wrapWidth,
                                  TextAlign align);
  /// The asset path it was loaded from.
  const std::string& Path() const { return _path; }

  struct Impl;
  ~Font();

 private:
  Font() = default;
  std::string _path;
  std::unique_ptr<Impl> _impl;
};

/// A font field of a scene file is the path of a font file.
template <>
struct FieldCodec<std::shared_ptr<Font>> : AssetFieldCodec<Font> {};

}  // namespace engine
