#include "engine/ui/UIText.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITextLayout.h"

namespace engine {

void UIText::Describe(TypeInfo& type) {
  UIGraphic::Describe(type);
  type.Field("text", &UIText::text)
      .Field("fontSize", &UIText::fontSize)
      .EnumField("alignment", &UIText::alignment,
                 {{"TopLeft", TextAlign::TopLeft},
                  {"Top", TextAlign::Top},
                  {"TopRight", TextAlign::TopRight},
                  {"Left", TextAlign::Left},
                  {"Center", TextAlign::Center},
                  {"Right", TextAlign::Right},
                  {"BottomLeft", TextAlign::BottomLeft},
                  {"Bottom", TextAlign::Bottom},
                  {"BottomRight", TextAlign::BottomRight}})
      .Field("bold", &UIText::bold)
      .Field("wrap", &UIText::wrap)
      .Field("font", &UIText::font);
}

void UIText::Draw(Renderer& renderer, float canvasScale) {
  UIRect* rect = Rect();
  Color c = DrawColor();
  if (!rect || text.empty() || c.a <= 0 || !(canvasScale > 0)) return;
  std::shared_ptr<Font> f = font ? font : Font::Default();
  if (!f) return;
  engine::Rect r = rect->LocalRect();
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
  int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(r.width * canvasScale))) : 0;
  std::shared_ptr<Texture> texture = f->Render(text, pixelSize, bold, false, wrapWidth, alignment);
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return;
  Vec2 size(texture->Width() / canvasScale, texture->Height() / canvasScale);
  Vec2 at = UITextLayout::Place(r, size, alignment);
  Vec2 corners[4];
  ToScreen({at.x, at.y, size.x, size.y}, corners);
  UITextLayout::SnapToPixels(corners, Vec2(texture->Width(), texture->Height()));
  renderer.DrawQuad(texture.get(), corners, Vec4(0, 0, 1, 1), c);
}

void UIText::Report(ObjectReport& report) const {
  if (UIRect* rect = Rect()) report.rect = rect->ScreenRect(rect->PointerCamera());
  report.text = text;
}

}  // namespace engine
