#include "engine/ui/UITextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Decodes one UTF-8 code point at `i` and advances past it; bad bytes count as one each.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many bytes follow, with -1 for a byte that cannot lead. For C3 A9,
  // 0xC3 >> 5 is 6, so one follows; the mask leaves 3, and (3 << 6) | 0x29 is 0xE9.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  // The index must be inside the string on entry. Each path advances it by at least one, which is
  // what ends the loop in SplitBreakable.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + k]);
    if ((n & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its own
      // next: C3 41 gives U+FFFD and then 'A'.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Characters a line may break before and after: Chinese and Japanese. Korean is written in
// words with spaces between them and breaks there, as a Latin text does.
bool IsWide(uint32_t cp) {
  bool hangul = (cp >= 0x3130 && cp <= 0x318F);
  return ((cp >= 0x2E80 && cp <= 0x9FFF) && !hangul) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Japanese small kana, the long vowel mark and the repetition marks belong to the character
// before them and never begin a line.
bool JapaneseNoLineStart(uint32_t cp) {
  switch (cp) {
    case 0x3041:  // ぁ ぃ ぅ ぇ ぉ
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:  // っ
    case 0x3083:  // ゃ ゅ ょ ゎ
    case 0x3085:
    case 0x3087:
    case 0x308E:
    case 0x30A1:  // ァ ィ ゥ ェ ォ
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:  // ッ
    case 0x30E3:  // ャ ュ ョ ヮ ヵ ヶ
    case 0x30E5:
    case 0x30E7:
    case 0x30EE:
    case 0x30F5:
    case 0x30F6:
    case 0x30FC:  // ー
    case 0x3005:  // 々
    case 0x309D:  // ゝ ゞ ヽ ヾ
    case 0x309E:
    case 0x30FD:
    case 0x30FE:
    case 0x30FB:  // ・
    case 0x3015:  // 〕
      return true;
    default:
      return false;
  }
}

bool NoLineStart(uint32_t cp) {
  switch (cp) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF1B:
    case 0xFF1A:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0xFF09:
    case 0x2026:
    case ',':
    case '.':
    case '!':
    case '?':
    case ';':
    case ':':
    case ')':
      return true;
    default:
      return JapaneseNoLineStart(cp);
  }
}

}  // namespace

float UITextLayout::HorizontalFactor(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft:
      return 0;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight:
      return 1;
    default:
      return 0.5f;
  }
}

float UITextLayout::VerticalFactor(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Top:
    case TextAlign::TopRight:
      return 1;
    case TextAlign::BottomLeft:
    case TextAlign::Bottom:
    case TextAlign::BottomRight:
      return 0;
    default:
      return 0.5f;
  }
}

Vec2 UITextLayout::Place(const Rect& rect, Vec2 size, TextAlign align) {
  // A block larger than the rectangle gives a negative remainder and sticks out by the same
  // factor: 120 wide centred in 100 starts 10 to the left.
  return {rect.x + (rect.width - size.x) * HorizontalFactor(align),
          rect.y + (rect.height - size.y) * VerticalFactor(align)};
}

void UITextLayout::SnapToPixels(Vec2 corners[4], Vec2 textureSize) {
  Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
  bool upright = std::fabs(across.y) < 1e-3f && std::fabs(up.x) < 1e-3f;
  bool natural = std::fabs(across.x - textureSize.x) < 0.01f && std::fabs(up.y - textureSize.y) < 0.01f;
  if (!upright || !natural) return;
  // One shift for all four corners keeps the size: a first corner at (10.4, 20.6) moves the quad
  // by (-0.4, +0.4).
  Vec2 shift = glm::round(corners[0]) - corners[0];
  for (int i = 0; i < 4; ++i) corners[i] += shift;
}

// Joining the pieces gives back the text byte for byte, malformed bytes included. "go 你好。now"
// becomes "go ", "你", "好。" and "now".
void UITextLayout::SplitBreakable(const std::string& text, std::vector<std::string>& out) {
  std::string piece;
  bool pieceEndsInSpace = false;
  auto flush = [&] {
    if (!piece.empty()) out.push_back(piece);
    piece.clear();
    pieceEndsInSpace = false;
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    uint32_t cp = NextCodePoint(text, i);
    std::string bytes = text.substr(start, i - start);
    if (cp == '\n') {
      flush();
      out.push_back("\n");
    } else if (cp == ' ' || cp == '\t') {
      piece += bytes;
      pieceEndsInSpace = true;
    } else if (NoLineStart(cp)) {
      piece += bytes;  // stays with what it closes
    } else if (IsWide(cp)) {
      flush();
      piece = bytes;
    } else {
      if (pieceEndsInSpace) flush();
      // A Latin letter after a CJK character starts a new piece.
      if (!piece.empty()) {
        size_t j = 0;
        uint32_t first = NextCodePoint(piece, j);
        if (IsWide(first)) flush();
      }
      piece += bytes;
    }
  }
  flush();
}

namespace {

struct Piece {
  std::string text;   // with its trailing spaces
  float width = 0;    // without them
  float advance = 0;  // with them: where the next piece starts
  bool word = false;  // a Latin word (a lone one on a last line reads badly)
};

std::string TrimRight(const std::string& s) {
  size_t end = s.find_last_not_of(" \t");
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Greedy lines of one paragraph: the index of the first piece of each line.
std::vector<size_t> Greedy(const std::vector<Piece>& pieces, float limit) {
  std::vector<size_t> starts;
  float at = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // The test uses the width without trailing spaces, so a space may hang over the edge: with
    // widths of 45 and advances of 50, two pieces need 95 and fit a limit of 96. A piece wider
    // than the limit still gets a line.
    if (starts.empty() || at + pieces[i].width > limit) {
      if (starts.empty() || i > starts.back()) {
        starts.push_back(i);
        at = 0;
      }
    }
    at += pieces[i].advance;
  }
  return starts;
}

float LineWidth(const std::vector<Piece>& pieces, size_t from, size_t to) {
  float w = 0;
  for (size_t i = from; i < to; ++i) w += i + 1 < to ? pieces[i].advance : pieces[i].width;
  return w;
}

}  // namespace

void UITextLayout::BreakLines(Font& font, const std::string& text, int pixelSize, bool bold, float maxWidth,
                              std::vector<std::string>& lines) {
  lines.clear();
  std::vector<std::string> raw;
  SplitBreakable(text, raw);
  // Starting with one empty paragraph makes empty text give one empty line, and two '\n' in a row
  // give a blank line between.
  std::vector<std::vector<Piece>> paragraphs(1);
  for (const std::string& r : raw) {
    if (r == "\n") {
      paragraphs.emplace_back();
      continue;
    }
    Piece p;
    p.text = r;
    std::string bare = TrimRight(r);
    p.width = bare.empty() ? 0 : font.Measure(bare, pixelSize, bold, false).x;
    // The bar puts the trailing spaces inside the measured string, and its own width is then taken
    // off.
    p.advance = bare.size() == r.size()
                    ? p.width
                    : font.Measure(r + "|", pixelSize, bold, false).x - font.Measure("|", pixelSize, bold, false).x;
    size_t i = 0;
    p.word = !bare.empty() && !IsWide(NextCodePoint(bare, i));
    paragraphs.back().push_back(std::move(p));
  }
  for (const std::vector<Piece>& pieces : paragraphs) {
    if (pieces.empty()) {
      lines.emplace_back();
      continue;
    }
    std::vector<size_t> starts = Greedy(pieces, maxWidth);
    if (starts.size() >= 2) {
      // The narrowest width that needs no more lines gives lines of even length.
      float widest = 0;
      for (const Piece& p : pieces) widest = std::max(widest, p.width);
      // No line can be narrower than its widest piece, so the search starts there. Throughout, hi
      // is a width that needs no extra lines, which is why it is the one used at the end. Four
      // pieces of 40 in 130 first break as 3 and 1; the search closes in on 80 and gives 2 and 2.
      float lo = std::min(widest, maxWidth), hi = maxWidth;
      for (int step = 0; step < 14 && hi - lo > 0.5f; ++step) {
        float mid = (lo + hi) / 2;
        (Greedy(pieces, mid).size() <= starts.size() ? hi : lo) = mid;
      }
      starts = Greedy(pieces, hi);
      // A last line of one word takes the last word of the line above when both still fit.
      size_t n = starts.size();
      // The line above must have three pieces so that two remain. The joined line is checked
      // against maxWidth because it may exceed the narrowed width.
      if (n >= 2 && starts[n - 1] + 1 == pieces.size() && pieces.back().word && starts[n - 1] - starts[n - 2] >= 3 &&
          LineWidth(pieces, starts[n - 1] - 1, pieces.size()) <= maxWidth)
        starts[n - 1] -= 1;
    }
    for (size_t k = 0; k < starts.size(); ++k) {
      size_t end = k + 1 < starts.size() ? starts[k + 1] : pieces.size();
      std::string line;
      for (size_t i = starts[k]; i < end; ++i) line += pieces[i].text;
      lines.push_back(TrimRight(line));
    }
  }
}

}  // namespace engine
