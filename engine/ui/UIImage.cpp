/*
 * Turns an image component into one screen quad. Quad picks the texture and works out the four
 * corners, and both Draw and Prepare go through it with the same sprite UVs, so what is made ready
 * matches what is drawn. Without a texture, Draw fills the quad with the colour.
 */
#include "engine/ui/UIImage.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRect.h"

namespace engine {

void UIImage::Describe(TypeInfo& type) {
  UIGraphic::Describe(type);
  type.Field("sprite", &UIImage::sprite)
      .Field("keepAspect", &UIImage::keepAspect)
      .Field("grayscale", &UIImage::grayscale)
      .Field("coverView", &UIImage::coverView);
}

bool UIImage::Quad(Vec2 corners[4], Texture*& texture) const {
  UIRect* rect = Rect();
  if (!rect) return false;
  engine::Rect r = rect->LocalRect();
  texture = sprite ? sprite->GetTexture().get() : nullptr;
  if (texture && keepAspect) {
    engine::Rect s = sprite->GetRect();
    if (s.width > 0 && s.height > 0 && r.width > 0 && r.height > 0) {
      // The smaller ratio makes the whole sprite fit. A 200x100 sprite in a 100x100 rectangle
      // gives k = 0.5, so 100x50 with 25 units free above and below.
      float k = std::min(r.width / s.width, r.height / s.height);
      float w = s.width * k, h = s.height * k;
      r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
  }
  ToScreen(r, corners);
  if (coverView) Screen::GrowToCover(corners);
  return true;
}

void UIImage::Draw(Renderer& renderer, float canvasScale) {
  Color c = DrawColor();
  if (c.a <= 0) return;  // an invisible blocker: hit-testable, nothing to draw
  Vec2 corners[4];
  Texture* texture = nullptr;
  if (!Quad(corners, texture)) return;
  if (!texture) {
    renderer.FillQuad(corners, c);
    return;
  }
  // The renderer works out from the quad's size how finely to rasterise an SVG.
  renderer.DrawTextureQuad(texture, corners, sprite->UV(), c, grayscale);
}

void UIImage::Prepare(Renderer& renderer, float canvasScale) {
  Vec2 corners[4];
  Texture* texture = nullptr;
  // Tests the colour's own alpha, not DrawColor. A plain fill has no texture to make ready.
  if (color.a > 0 && Quad(corners, texture) && texture) renderer.PrepareQuad(texture, corners, sprite->UV(), grayscale);
}

void UIImage::Report(ObjectReport& report) const {
  if (UIRect* rect = Rect()) report.rect = rect->ScreenRect(rect->PointerCamera());
  report.sprite = sprite ? sprite->Path() : "";
}

}  // namespace engine
