#pragma once
#include <string>
#include <vector>

#include "engine/ui/UIText.h"

namespace engine {

/// Text with inline tags: <b>..</b>, <i>..</i>, <color=#rrggbb[aa]>..</color>, <size=N>..</size>.
/// An unknown or unclosed tag is shown as written.
class UIRichText : public UIText {
 public:
  static void Describe(TypeInfo& type);

  /// A part of the text in one style.
  struct Run {
    /// Its words, without tags.
    std::string text;
    /// Its face.
    bool bold = false, italic = false;
    /// Its colour; white means the component's.
    Color color = Color::White();
    float size = 0;  ///< canvas units; 0 = the component's fontSize
  };
  /// The text cut into runs of one style (colour white means the component's colour).
  static std::vector<Run> Parse(const std::string& text, const Color& baseColor);
  /// The text without its tags.
  std::string PlainText() const;

  void Draw(Renderer& renderer, float canvasScale) override;
  void Report(ObjectReport& report) const override;

 private:
  // The laid-out text in screen pixels, kept until the text, size or width changes.
  struct Segment {
    std::shared_ptr<Texture> texture;
    int run = 0;
    float x = 0;  ///< from the line's left end
  };
  struct Line {
    std::vector<Segment> segments;
    float width = 0, height = 0;
  };
  void Relayout(Font& font, int pixelSize, int wrapWidth, float canvasScale);
  struct {
    std::string text;
    const Font* font = nullptr;
    int pixelSize = 0, wrapWidth = 0;
    float canvasScale = 0;
    bool bold = false;
    std::vector<Run> runs;
    std::vector<Line> lines;
    float height = 0;
    bool valid = false;
  } _layout;
};

}  // namespace engine
