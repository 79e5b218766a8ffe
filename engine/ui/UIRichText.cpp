/*
 * Turns tagged text into styled runs, breaks them into lines and draws each line as a row of
 * textures. Parse splits the string into tokens, pairs the tags and walks them with a stack of
 * styles. Relayout measures and wraps the runs in screen pixels and renders one texture for each
 * unbroken stretch of a run on a line. Draw repeats that work only when an input of the layout has
 * changed, then converts the pixels to canvas units. Colours are applied while drawing, so
 * changing the component's colour needs no new layout.
 */
#include "engine/ui/UIRichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITextLayout.h"

namespace engine {
namespace {

// `raw` keeps the tag exactly as typed, so one that finds no partner can be shown unchanged.
struct TagToken {
  enum Kind { Text, Open, Close } kind = Text;
  std::string name;  // b, i, color, size
  std::string raw;
  Color color;
  float size = 0;
  bool matched = false;
};

bool ParseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Checked up front because strtol would accept a sign or stop early at a bad digit without
  // reporting it.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  // Each pair of digits becomes 0..1: "#ff8000" gives 255, 128 and 0, so about 1, 0.5 and 0, with
  // alpha 1 as no fourth pair is there.
  auto byte = [&](size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
  out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
  return true;
}

bool ParseSize(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole string must be a number, so "12px" fails. Writing the test as !(v > 0) also turns
  // away NaN.
  if (end != s.c_str() + s.size() || !(v > 0) || v > 1000) return false;
  out = static_cast<float>(v);
  return true;
}

// A known tag between '<' and '>', or false for anything else (shown as written).
bool ReadTag(const std::string& inner, TagToken& t) {
  if (inner == "b" || inner == "i") {
    t.kind = TagToken::Open;
    t.name = inner;
    return true;
  }
  if (inner == "/b" || inner == "/i" || inner == "/color" || inner == "/size") {
    t.kind = TagToken::Close;
    t.name = inner.substr(1);
    return true;
  }
  if (inner.rfind("color=", 0) == 0 && ParseHexColor(inner.substr(6), t.color)) {
    t.kind = TagToken::Open;
    t.name = "color";
    return true;
  }
  if (inner.rfind("size=", 0) == 0 && ParseSize(inner.substr(5), t.size)) {
    t.kind = TagToken::Open;
    t.name = "size";
    return true;
  }
  return false;
}

std::vector<TagToken> Tokenize(const std::string& text) {
  std::vector<TagToken> tokens;
  auto addText = [&](const std::string& s) {
    if (s.empty()) return;
    // Joins neighbouring text, so a stray '<' or an unknown tag does not split the words around
    // it.
    if (!tokens.empty() && tokens.back().kind == TagToken::Text) {
      tokens.back().raw += s;
      return;
    }
    TagToken t;
    t.raw = s;
    tokens.push_back(t);
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('<', i);
    if (open == std::string::npos) {
      addText(text.substr(i));
      break;
    }
    addText(text.substr(i, open - i));
    size_t close = text.find('>', open + 1);
    size_t nextOpen = text.find('<', open + 1);
    // A '<' with no '>' before the next '<' cannot be a tag. It becomes text and the scan resumes
    // just after it: in "a < b <i>" the first one is literal and <i> is still found.
    if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) {
      addText("<");
      i = open + 1;
      continue;
    }
    TagToken t;
    t.raw = text.substr(open, close - open + 1);
    if (ReadTag(text.substr(open + 1, close - open - 1), t))
      tokens.push_back(t);
    else
      addText(t.raw);
    i = close + 1;
  }
  return tokens;
}

// Pairs each closing tag with the nearest open tag of its name; tags left without a partner
// are text.
void MatchTags(std::vector<TagToken>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    TagToken& t = tokens[i];
    if (t.kind == TagToken::Open) {
      open.push_back(i);
    } else if (t.kind == TagToken::Close) {
      // Innermost first. In "<b>x<i>y</b>z</i>" the </b> pairs with <b>, and cutting the list
      // there also drops the <i> inside it, so <i> and </i> both stay text. Matched pairs
      // therefore nest properly, which Parse's style stack relies on.
      for (size_t k = open.size(); k-- > 0;)
        if (tokens[open[k]].name == t.name) {
          tokens[open[k]].matched = true;
          t.matched = true;
          open.resize(k);
          break;
        }
    }
  }
}

// Share of a line's height below the baseline, for typical fonts (the font does not say): runs
// of different sizes on one line sit on a common baseline.
constexpr float DescentShare = 0.22f;

}  // namespace

void UIRichText::Describe(TypeInfo& type) { UIText::Describe(type); }

std::vector<UIRichText::Run> UIRichText::Parse(const std::string& text, const Color& baseColor) {
  std::vector<TagToken> tokens = Tokenize(text);
  MatchTags(tokens);
  struct Style {
    bool bold = false, italic = false;
    Color color;
    float size = 0;
  };
  // The base style sits at the bottom of the stack and is never popped. Its size 0 stands for the
  // component's own size.
  std::vector<Style> styles{Style{false, false, baseColor, 0}};
  std::vector<Run> runs;
  auto append = [&](const std::string& s) {
    const Style& st = styles.back();
    if (!runs.empty()) {
      Run& last = runs.back();
      // Extends the last run when the style is the same, so "a<b></b>c" gives one run, "ac".
      if (last.bold == st.bold && last.italic == st.italic && last.color == st.color && last.size == st.size) {
        last.text += s;
        return;
      }
    }
    Run r;
    r.text = s;
    r.bold = st.bold;
    r.italic = st.italic;
    r.color = st.color;
    r.size = st.size;
    runs.push_back(r);
  };
  for (const TagToken& t : tokens) {
    if (t.kind == TagToken::Text || !t.matched) {
      append(t.raw);
    } else if (t.kind == TagToken::Open) {
      // Starts from the enclosing style, so a nested tag changes one property and keeps the
      // others.
      Style s = styles.back();
      if (t.name == "b") s.bold = true;
      if (t.name == "i") s.italic = true;
      if (t.name == "color") s.color = t.color;
      if (t.name == "size") s.size = t.size;
      styles.push_back(s);
    } else if (styles.size() > 1) {
      // Pairs nest, so the top style is the one this tag's partner pushed.
      styles.pop_back();
    }
  }
  return runs;
}

std::string UIRichText::PlainText() const {
  std::string out;
  // Goes through Parse, so unmatched tags stay in the result as they do on screen.
  for (const Run& r : Parse(text, Color::White())) out += r.text;
  return out;
}

void UIRichText::Relayout(Font& f, int basePixels, int wrapWidth, float canvasScale) {
  // White marks runs that take the component's colour; Draw replaces it then.
  _layout.runs = Parse(text, Color::White());
  _layout.lines.clear();
  struct Piece {
    std::string text;
    int run;
    float advance, fit;  // fit: without trailing spaces
  };
  // A tagged size is in canvas units and is scaled here: 24 at a scale of 1.5 is 36 pixels. The
  // floor of 1 keeps tiny text from asking for a zero-sized font.
  auto pixelsOf = [&](const Run& r) {
    return r.size > 0 ? std::max(1, static_cast<int>(std::lround(r.size * canvasScale))) : basePixels;
  };
  // Break into lines of measured pieces.
  std::vector<std::vector<Piece>> lines(1);
  std::vector<float> widths(1, 0.0f);
  std::vector<std::string> parts;
  for (size_t ri = 0; ri < _layout.runs.size(); ++ri) {
    const Run& run = _layout.runs[ri];
    int px = pixelsOf(run);
    bool b = run.bold || bold;
    parts.clear();
    UITextLayout::SplitBreakable(run.text, parts);
    for (const std::string& part : parts) {
      if (part == "\n") {
        lines.emplace_back();
        widths.push_back(0);
        continue;
      }
      // For a part that is all blanks the search finds nothing, and npos + 1 wraps to 0, giving an
      // empty string.
      std::string trimmed = part.substr(0, part.find_last_not_of(" \t") + 1);
      float advance = f.Measure(part, px, b, run.italic).x;
      float fit = trimmed.size() == part.size() ? advance : f.Measure(trimmed, px, b, run.italic).x;
      // Trailing spaces do not count towards the limit: at 60 of 100 pixels, a word of 40 plus a
      // space still fits. A piece wider than the limit goes on a line of its own, since an empty
      // line never wraps.
      if (wrapWidth > 0 && !lines.back().empty() && widths.back() + fit > wrapWidth) {
        lines.emplace_back();
        widths.push_back(0);
      }
      lines.back().push_back({part, static_cast<int>(ri), advance, fit});
      widths.back() += advance;
    }
  }
  // Each line: one texture per stretch of one run.
  _layout.height = 0;
  for (auto& pieces : lines) {
    Line line;
    float x = 0, height = 0;
    for (size_t i = 0; i < pieces.size();) {
      size_t j = i;
      std::string stretch;
      float start = x;
      // Joins the pieces of one run, so they share a texture. `x` adds up the measured advances,
      // spaces included, and so gives the next stretch its start.
      while (j < pieces.size() && pieces[j].run == pieces[i].run) {
        stretch += pieces[j].text;
        x += pieces[j].advance;
        ++j;
      }
      const Run& run = _layout.runs[pieces[i].run];
      int px = pixelsOf(run);
      // Taken before the blank check, so a stretch of spaces still counts towards the line's
      // height.
      height = std::max(height, static_cast<float>(f.LineHeight(px)));
      std::string shown = stretch.substr(0, stretch.find_last_not_of(" \t") + 1);
      if (!shown.empty()) {
        Segment seg;
        seg.texture = f.Render(shown, px, run.bold || bold, run.italic, 0, TextAlign::Left);
        seg.run = pieces[i].run;
        seg.x = start;
        if (seg.texture) line.segments.push_back(seg);
      }
      i = j;
    }
    // Leaves out the last piece's trailing spaces, which would otherwise shift a centred or
    // right-aligned line to the left.
    line.width = pieces.empty() ? 0 : x - (pieces.back().advance - pieces.back().fit);
    // A line without pieces, as between two line breaks, gets the height of the component's own
    // font size.
    line.height = height > 0 ? height : static_cast<float>(f.LineHeight(basePixels));
    _layout.height += line.height;
    _layout.lines.push_back(std::move(line));
  }
}

void UIRichText::Draw(Renderer& renderer, float canvasScale) {
  UIRect* rect = Rect();
  Color base = DrawColor();
  // The scale is a divisor below, so zero, negative and NaN values end here.
  if (!rect || text.empty() || base.a <= 0 || !(canvasScale > 0)) return;
  std::shared_ptr<Font> f = font ? font : Font::Default();
  if (!f) return;
  engine::Rect r = rect->LocalRect();
  int pixelSize = std::max(1, static_cast<int>(std::lround(FullSize() * canvasScale)));
  // 0 means no wrapping. Rounding down keeps the lines from being allowed more pixels than the
  // rectangle has.
  int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(r.width * canvasScale))) : 0;
  // These are the inputs of Relayout. Alignment and colour are left out because they are applied
  // below on every draw.
  if (!_layout.valid || _layout.text != text || _layout.font != f.get() || _layout.pixelSize != pixelSize ||
      _layout.wrapWidth != wrapWidth || _layout.canvasScale != canvasScale || _layout.bold != bold) {
    Relayout(*f, pixelSize, wrapWidth, canvasScale);
    _layout.text = text;
    _layout.font = f.get();
    _layout.pixelSize = pixelSize;
    _layout.wrapWidth = wrapWidth;
    _layout.canvasScale = canvasScale;
    _layout.bold = bold;
    _layout.valid = true;
  }
  // Lay the block out in canvas units inside the rectangle, line by line from the top.
  float h = UITextLayout::HorizontalFactor(alignment), v = UITextLayout::VerticalFactor(alignment);
  float blockHeight = _layout.height / canvasScale;
  // y grows upwards, so lines run down from `top`. A block of 40 in a height of 100 with a factor
  // of 0.5 has its top 70 above the rectangle's bottom.
  float top = r.y + (r.height - blockHeight) * v + blockHeight;
  const Color& tint = Tint();
  for (const Line& line : _layout.lines) {
    float lineHeight = line.height / canvasScale;
    float left = r.x + (r.width - line.width / canvasScale) * h;
    float bottom = top - lineHeight;
    float baseline = bottom + lineHeight * DescentShare;
    for (const Segment& seg : line.segments) {
      const Run& run = _layout.runs[seg.run];
      // A run with its own colour is multiplied by the tint and takes only the opacity from the
      // component's colour, so it fades along with the rest.
      Color c = base;
      if (!(run.color == Color::White()))
        c = {run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * base.a};
      Vec2 size(seg.texture->Width() / canvasScale, seg.texture->Height() / canvasScale);
      Vec2 corners[4];
      ToScreen({left + seg.x / canvasScale, baseline - size.y * DescentShare, size.x, size.y}, corners);
      UITextLayout::SnapToPixels(corners, Vec2(seg.texture->Width(), seg.texture->Height()));
      renderer.DrawQuad(seg.texture.get(), corners, Vec4(0, 0, 1, 1), c);
    }
    top = bottom;
  }
}

void UIRichText::Report(ObjectReport& report) const {
  if (UIRect* rect = Rect()) report.rect = rect->ScreenRect(rect->PointerCamera());
  report.text = PlainText();
}

}  // namespace engine
