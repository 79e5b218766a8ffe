#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace engine {

/// Small text helpers shared by UIText and UIRichText (internal to engine/ui).
class UITextLayout {
 public:
  /// Lowest corner of a block of `size` aligned inside `rect`.
  static Vec2 Place(const Rect& rect, Vec2 size, TextAlign align);
  /// 0 left, 0.5 centre, 1 right.
  static float HorizontalFactor(TextAlign align);
  /// 0 bottom, 0.5 middle, 1 top.
  static float VerticalFactor(TextAlign align);
  /// Moves an axis-aligned quad shown at its texture's own size onto whole screen pixels, so
  /// that glyphs are not resampled.
  static void SnapToPixels(Vec2 corners[4], Vec2 textureSize);
  /// Cuts text at the places a line may break: after spaces, around Chinese and Japanese
  /// characters (closing punctuation, Japanese small kana and the long vowel mark stay with the
  /// character before them; Korean breaks at its spaces), and at '\n', which is a piece of its own.
  static void SplitBreakable(const std::string& text, std::vector<std::string>& out);
  /// Breaks text into lines no wider than `maxWidth` pixels where it can, with lines of even
  /// length (as few as the width allows) and no single word left alone on the last line of a
  /// paragraph when the line above can spare one. Trailing spaces are dropped.
  static void BreakLines(Font& font, const std::string& text, int pixelSize, bool bold, float maxWidth,
                         std::vector<std::string>& lines);
};

}  // namespace engine
