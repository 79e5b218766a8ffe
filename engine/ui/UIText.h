#pragma once
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

/// Plain text in the game's font, wrapped to its rectangle's width.
class UIText : public UIGraphic {
 public:
  static void Describe(TypeInfo& type);
  UIText() { hitTest = false; }

  std::string text;
  float fontSize = 28;  ///< canvas units
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  bool wrap = true;
  std::shared_ptr<Font> font;  ///< empty: the game's default font

  const std::string& Text() const { return text; }
  void SetText(const std::string& value) { text = value; }

  void Draw(Renderer& renderer, float canvasScale) override;
  void Report(ObjectReport& report) const override;
};

}  // namespace engine
