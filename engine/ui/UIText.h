#pragma once
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

/// Plain text in the game's font, wrapped to its rectangle's width in lines of even length.
/// Where its lines would not fit its rectangle it is drawn smaller (shrinkToFit), down to
/// half its size.
class UIText : public UIGraphic {
 public:
  static void Describe(TypeInfo& type);
  /// A text takes no pointers unless told to (hitTest).
  UIText() { hitTest = false; }

  /// What it shows; a change is drawn in the next frame.
  std::string text;
  float fontSize = 28;  ///< canvas units
  TextAlign alignment = TextAlign::Center;
  /// Drawn in the bold face.
  bool bold = false;
  /// Broken into lines that fit its width (UITextLayout), else one line.
  bool wrap = true;
  bool shrinkToFit = true;
  std::shared_ptr<Font> font;  ///< empty: the game's default font

  /// What it shows.
  const std::string& Text() const { return text; }
  /// Shows `value` from the next frame on.
  void SetText(const std::string& value) { text = value; }
  /// The size it is laid out at before any shrinking: fontSize times the reading scale.
  float FullSize() const { return fontSize * ReadingScale(); }

  /// Every text's size is multiplied by this (the player's text size; 1 is as designed). Texts
  /// lay themselves out again at the next frame.
  static void SetReadingScale(float scale);
  static float ReadingScale();

  /// The text as it is drawn at a canvas scale (screen pixels per canvas unit).
  struct Layout {
    std::string lines;  ///< the text with its line breaks
    int lineCount = 0;  ///< its lines
    int pixelSize = 0;  ///< the size it is drawn at, in screen pixels
    Vec2 size{0, 0};    ///< of the block of lines, in canvas units (glyph height for the last line)
    bool fits = true;   ///< the lines lie within the rectangle
  };
  const Layout& LayOut(float canvasScale);
  /// The same at the scale of the canvas it is on (1 off any canvas).
  const Layout& LayOut();
  /// The height in canvas units its text needs at `width` canvas units, at its full size.
  float HeightFor(float width);

  void Draw(Renderer& renderer, float canvasScale) override;
  void Prepare(Renderer& renderer, float canvasScale) override;
  void Report(ObjectReport& report) const override;

 private:
  /// Its text's picture and where it goes on screen; false when there is nothing to draw.
  bool Quad(float canvasScale, std::shared_ptr<Texture>& texture, Vec2 corners[4]);
  struct Key {
    std::string text;
    const Font* font = nullptr;
    float fontSize = 0, scale = 0, width = 0, height = 0;
    bool bold = false, wrap = false, shrink = false;
    bool operator==(const Key&) const = default;
  };
  Key _key;
  Layout _layout;
};

}  // namespace engine
