#pragma once
#include <array>

namespace game {

/// How far a 3x3 sliding board is from its whole picture, in slides. A board is the cell (row by
/// row from the top left) each of its nine pieces stands in, the ninth piece being the gap.
class SlideDistance {
 public:
  using Board = std::array<int, 9>;
  /// The most slides any board that can be put together is from whole.
  static constexpr int Farthest = 31;

  /// True when the board can be put together in `slides` slides or fewer: a depth-first search
  /// cut wherever the pieces' summed distances to their cells (LowerBound) pass the slides left;
  /// a fraction of a millisecond for the twenty slides a shuffle is checked against.
  static bool WithinSlides(const Board& board, int slides);
  /// The sum over the eight pieces of rows plus columns between each and its own cell: no fewer
  /// slides can put the board together.
  static int LowerBound(const Board& board);
};

}  // namespace game
