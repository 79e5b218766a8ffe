#include "game/levels/level_13/SlideDistance.h"

#include <cstdlib>

namespace game {

namespace {
constexpr int Side = 3;
constexpr int Gap = 8;

int Steps(int cell, int home) { return std::abs(cell / Side - home / Side) + std::abs(cell % Side - home % Side); }

/// Depth-first within `left` slides; `from` is the gap's last cell, never stepped back to.
bool Search(SlideDistance::Board& board, int bound, int left, int from) {
  if (bound == 0) return true;
  if (bound > left) return false;
  const int gap = board[Gap];
  const int row = gap / Side, col = gap % Side;
  const int next[4] = {row > 0 ? gap - Side : -1, row < Side - 1 ? gap + Side : -1, col > 0 ? gap - 1 : -1,
                       col < Side - 1 ? gap + 1 : -1};
  for (int to : next) {
    if (to < 0 || to == from) continue;
    int piece = 0;
    while (board[piece] != to) ++piece;
    // The piece moves one cell, into the gap: the bound changes by one either way.
    const int change = Steps(gap, piece) - Steps(to, piece);
    board[piece] = gap;
    board[Gap] = to;
    const bool found = Search(board, bound + change, left - 1, gap);
    board[piece] = to;
    board[Gap] = gap;
    if (found) return true;
  }
  return false;
}
}  // namespace

int SlideDistance::LowerBound(const Board& board) {
  int sum = 0;
  for (int piece = 0; piece < Gap; ++piece) sum += Steps(board[piece], piece);
  return sum;
}

bool SlideDistance::WithinSlides(const Board& board, int slides) {
  Board work = board;
  return Search(work, LowerBound(board), slides, -1);
}

}  // namespace game
