/*
 * Sets a rectangle's extra height from the measured height of a text. Fit runs on showing and on
 * late frames, so it keeps its last measurement and lays out again only when the resulting height
 * differs.
 */
#include "engine/ui/UISizeToText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

namespace engine {

void UISizeToText::Describe(TypeInfo& type) {
  type.Field("text", &UISizeToText::text)
      .Field("padding", &UISizeToText::padding)
      .Field("minHeight", &UISizeToText::minHeight)
      .Field("maxHeight", &UISizeToText::maxHeight);
}

void UISizeToText::Fit() {
  UIRect* rect = Get<UIRect>();
  UIRect* textRect = text ? text->Rect() : nullptr;
  if (!rect || !textRect) return;
  UICanvas* canvas = UISystem::RootCanvasOf(Owner());
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const float width = textRect->Width();
  // The words need measuring only when they, their width or the scale change.
  const float size = text->FullSize();
  if (text->text != _text || width != _width || scale != _scale || size != _size) {
    _text = text->text;
    _width = width;
    _scale = scale;
    _size = size;
    _height = text->HeightFor(width);
  }
  // Rounded up, so a text of 40.25 with padding 10 gives 51. The inner max keeps the clamp's
  // bounds in order: with maxHeight below minHeight, minHeight wins.
  float h = std::clamp(std::ceil(_height + padding), minHeight, std::max(minHeight, maxHeight));
  if (rect->extraSize.y == h) return;
  rect->extraSize.y = h;
  UIRect::LayoutNow(rect);
}

}  // namespace engine
