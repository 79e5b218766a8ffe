#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

/// A rectangle of the view in pixels, origin bottom left, as the tree dump gives rectangles.
struct PictureRegion {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Where two pictures of one frame, drawn by two renderers, differ by more than renderers may.
///
/// Renderers place an edge a pixel apart (one rounds a quad to whole pixels, another covers the
/// pixels whose centres it holds) and filter and blend a little differently; a sprite turned or
/// left out, a wrong colour or a picture moved differ over whole areas. So a pixel counts as
/// matched when the other picture has a pixel of nearly its colour at most a pixel away, each
/// way; the pictures differ where a square window, anywhere, holds too many unmatched pixels.
/// The limits come from measuring the renderers on every screen of the game (docs/automation.md).
class PictureDiff {
 public:
  /// The side of a window, in pixels.
  static constexpr int WindowSize = 16;
  /// The largest difference of a channel (0-255) that still matches.
  static constexpr int MatchLevel = 40;
  /// Unmatched pixels a window may hold (of WindowSize * WindowSize).
  static constexpr int WindowLimit = 128;

  /// Compares two RGBA pictures of `width` x `height`, top row first (as Renderer::ReadPixels and
  /// a PNG give them); alpha is not compared.
  static PictureDiff Compare(int width, int height, const std::vector<unsigned char>& a,
                             const std::vector<unsigned char>& b);

  bool Same() const { return _regions.empty(); }
  /// Unmatched pixels in all and in the worst window: the figures the limits were set from.
  int64_t Unmatched() const { return _unmatched; }
  int WorstWindow() const { return _worstWindow; }
  /// Where windows over the limit lie, those that touch or overlap joined, largest first.
  const std::vector<PictureRegion>& Regions() const { return _regions; }
  /// "2 regions differ ...: [x, y, width, height] (230 of 256 pixels unmatched in its worst window), ...".
  std::string Describe() const;

 private:
  // Windows over the limit are gathered by the cell of this many pixels their corner lies in.
  static constexpr int Cell = 4;
  int64_t _unmatched = 0;
  int _worstWindow = 0;
  std::vector<PictureRegion> _regions;
  std::vector<int> _regionWorst;  // the worst tile of each region
};

}  // namespace pictures
