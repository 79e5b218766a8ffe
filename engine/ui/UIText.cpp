/*
 * Turns a string into broken lines at a pixel size that suits its rectangle, then into a textured
 * quad on screen. Draw and Prepare both go through Quad, which takes its lines from LayOut, has
 * the font render them and places the picture. LayOut keeps its last result under a key of its
 * inputs, so fields can be changed freely without a notification. HeightFor measures apart from
 * that cache.
 */
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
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
      .Field("shrinkToFit", &UIText::shrinkToFit)
      .Field("font", &UIText::font);
}

namespace {

// Shared by all texts. It reaches the layout key through FullSize(), so a change makes cached
// layouts stale by itself.
float readingScale = 1;

// Lines of `text` at one pixel size; their block's size in pixels, the last line counted at the
// height of its glyphs (the font size), not of the whole line with its spacing.
Vec2 LinesAt(Font& f, const std::string& text, int pixelSize, bool bold, bool wrap, float width, std::string& lines,
             int& count) {
  std::vector<std::string> broken;
  if (wrap) {
    UITextLayout::BreakLines(f, text, pixelSize, bold, width, broken);
  } else {
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      broken.push_back(text.substr(start, end - start));
    // The rest after the last '\n' is added even when empty, so there is at least one line and
    // "a\n" counts as two.
    broken.push_back(text.substr(start));
  }
  lines.clear();
  float widest = 0;
  for (size_t i = 0; i < broken.size(); ++i) {
    if (i) lines += '\n';
    lines += broken[i];
    if (!broken[i].empty()) widest = std::max(widest, f.Measure(broken[i], pixelSize, bold, false).x);
  }
  count = static_cast<int>(broken.size());
  // Three lines at line height 30 and size 24 make 2 * 30 + 24 = 84 pixels.
  float height = static_cast<float>((count - 1) * f.LineHeight(pixelSize) + pixelSize);
  return {widest, height};
}

}  // namespace

// Zero, negative, infinite and NaN scales fall back to 1.
void UIText::SetReadingScale(float scale) { readingScale = scale > 0 && std::isfinite(scale) ? scale : 1.0f; }
float UIText::ReadingScale() { return readingScale; }

const UIText::Layout& UIText::LayOut(float canvasScale) {
  std::shared_ptr<Font> f = font ? font : Font::Default();
  UIRect* rect = Rect();
  engine::Rect r = rect ? rect->LocalRect() : engine::Rect{0, 0, 0, 0};
  Key key{text, f.get(), FullSize(), canvasScale, r.width, r.height, bold, wrap, shrinkToFit};
  // A pixelSize of 0 marks a layout that stopped early, so it is tried again even under an equal
  // key. The reference returned is to the member, which the next differing call overwrites.
  if (key == _key && _layout.pixelSize > 0) return _layout;
  _key = key;
  _layout = Layout{};
  if (!f || !(canvasScale > 0)) return _layout;
  const int full = std::max(1, static_cast<int>(std::lround(FullSize() * canvasScale)));
  const float width = std::max(1.0f, std::floor(r.width * canvasScale));
  const float height = r.height * canvasScale;
  // Half a pixel of slack: the layout rounds.
  auto fitsIn = [&](Vec2 size) { return size.x <= width + 0.5f && size.y <= height + 0.5f; };
  const int smallest = shrinkToFit ? std::max(1, full / 2) : full;
  // Tries sizes from full downwards by about 1/24, at least one pixel: 100, 96, 92, 89 and so on.
  // Each pass breaks the lines anew, as a smaller size can need fewer of them.
  for (int px = full;; px -= std::max(1, px / 24)) {
    // Stops a step from passing the smallest size; that size is still tried, and kept with `fits`
    // false if the lines are too large even then.
    px = std::max(px, smallest);
    Vec2 size = LinesAt(*f, text, px, bold, wrap, width, _layout.lines, _layout.lineCount);
    _layout.pixelSize = px;
    _layout.size = size / canvasScale;
    _layout.fits = fitsIn(size);
    if (_layout.fits || px == smallest) break;
  }
  return _layout;
}

// A canvas scale that is not positive also becomes 1 here, whereas the overload taking a scale
// would return an empty layout.
const UIText::Layout& UIText::LayOut() {
  UICanvas* canvas = UISystem::RootCanvasOf(Owner());
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  return LayOut(scale > 0 ? scale : 1.0f);
}

// Leaves _key and _layout alone, so asking about another width does not discard the drawn layout.
// Rounds the size and floors the width as LayOut does, so that both break lines alike.
float UIText::HeightFor(float width) {
  std::shared_ptr<Font> f = font ? font : Font::Default();
  UICanvas* canvas = UISystem::RootCanvasOf(Owner());
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  if (!f || !(scale > 0) || text.empty()) return 0;
  int px = std::max(1, static_cast<int>(std::lround(FullSize() * scale)));
  std::string lines;
  int count = 0;
  return LinesAt(*f, text, px, bold, wrap, std::max(1.0f, std::floor(width * scale)), lines, count).y / scale;
}

bool UIText::Quad(float canvasScale, std::shared_ptr<Texture>& texture, Vec2 corners[4]) {
  UIRect* rect = Rect();
  if (!rect || text.empty() || !(canvasScale > 0)) return false;
  std::shared_ptr<Font> f = font ? font : Font::Default();
  if (!f) return false;
  const Layout& layout = LayOut(canvasScale);
  // The lines are broken already: the font only breaks them at their '\n'.
  texture = f->Render(layout.lines, layout.pixelSize, bold, false, 0, alignment);
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return false;
  // One texture pixel per screen pixel at this scale; SnapToPixels shifts the quad only if that
  // still holds on screen and it is upright.
  Vec2 size(texture->Width() / canvasScale, texture->Height() / canvasScale);
  Vec2 at = UITextLayout::Place(rect->LocalRect(), size, alignment);
  ToScreen({at.x, at.y, size.x, size.y}, corners);
  UITextLayout::SnapToPixels(corners, Vec2(texture->Width(), texture->Height()));
  return true;
}

// A fully transparent text returns before any layout or rendering is done.
void UIText::Draw(Renderer& renderer, float canvasScale) {
  Color c = DrawColor();
  if (c.a <= 0) return;
  std::shared_ptr<Texture> texture;
  Vec2 corners[4];
  if (Quad(canvasScale, texture, corners)) renderer.DrawQuad(texture.get(), corners, Vec4(0, 0, 1, 1), c);
}

// Takes the same path as Draw, so the layout is already cached when it is drawn at the same scale
// and size. It tests the text's own alpha, not DrawColor().
void UIText::Prepare(Renderer& renderer, float canvasScale) {
  std::shared_ptr<Texture> texture;
  Vec2 corners[4];
  if (color.a > 0 && Quad(canvasScale, texture, corners))
    renderer.PrepareQuad(texture.get(), corners, Vec4(0, 0, 1, 1), false);
}

void UIText::Report(ObjectReport& report) const {
  if (UIRect* rect = Rect()) report.rect = rect->ScreenRect(rect->PointerCamera());
  report.text = text;
}

}  // namespace engine
