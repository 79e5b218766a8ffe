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

  struct Run {
    std::string text;
    bool bold = false, italic = false;
    Color color = Color::White();
    float size = 0;  ///< canvas units; 0 = the component's fontSize
  };
  /// The text cut into runs of one style (colour white means the component's colour).
  static std::vector<Run> Parse(const std::string& text, const Color& baseColor);
  /// The text without its tags.
  std::string PlainText() const;

  void Draw(Renderer& renderer, float canvasScale) override;
  void Report(ObjectReport& report) const override;
};

}  // namespace engine
