// How the player bot wins level 13 (its part of the bot), and what its puzzle test checks
// on screen before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <queue>
#include <vector>

#include "bot/LevelPlay.h"

namespace e2e {
namespace {

// Level 13: read where each piece stands, find the shortest way back to the picture and slide.
bool PlaySlidePuzzle(PlayerBot& bot) {
  using State = std::array<int, 9>;  // the piece in each cell (0 for the gap), row by row
  auto read = [&](State& cells) {
    SceneView v = bot.Look();
    const SeenObject* board = v.Find("Canvas/Board");
    if (!board || !board->hasRect) return false;
    cells.fill(0);
    const float step = board->width * 120 / 400;  // the tray is 400 wide, a cell 120
    for (int n = 1; n <= 8; ++n) {
      const SeenObject* piece = v.Find("Canvas/Board/Piece_" + std::to_string(n));
      if (!piece || !piece->shown) return false;
      // Which piece of the picture it is, from the picture it shows.
      int shows = std::atoi(piece->sprite.c_str() + piece->sprite.rfind('_') + 1);
      int col = static_cast<int>(std::lround((piece->CentreX() - board->CentreX()) / step)) + 1;
      int row = 1 - static_cast<int>(std::lround((piece->CentreY() - board->CentreY()) / step));
      if (col < 0 || col > 2 || row < 0 || row > 2 || shows < 1 || shows > 8) return false;
      cells[row * 3 + col] = shows;
    }
    return true;
  };
  State start;
  if (!read(start)) return bot.Fail("level 13: the pieces could not be read off the board");
  const State goal{1, 2, 3, 4, 5, 6, 7, 8, 0};
  std::map<State, State> from{{start, start}};
  std::queue<State> todo;
  todo.push(start);
  while (!todo.empty() && !from.count(goal)) {
    State s = todo.front();
    todo.pop();
    int gap = static_cast<int>(std::find(s.begin(), s.end(), 0) - s.begin());
    for (int d : {-3, 3, -1, 1}) {
      int to = gap + d;
      if (to < 0 || to > 8 || ((d == -1 || d == 1) && to / 3 != gap / 3)) continue;
      State next = s;
      std::swap(next[gap], next[to]);
      if (from.emplace(next, s).second) todo.push(next);
    }
  }
  if (!from.count(goal)) return bot.Fail("level 13: the picture cannot be put together from here");
  std::vector<int> slides;  // the piece moved at each step
  for (State s = goal; s != start; s = from[s]) {
    const State& before = from[s];
    slides.push_back(before[std::find(s.begin(), s.end(), 0) - s.begin()]);
  }
  std::reverse(slides.begin(), slides.end());
  for (int n : slides) {
    if (!bot.TapOn("Canvas/Board/Piece_" + std::to_string(n)))
      return bot.Fail("level 13: piece " + std::to_string(n) + " is gone");
    // A shortest way never slides a piece straight back, so the next piece stands still in its
    // cell while this one glides: the next tap need not wait for the glide (the game ends it).
    bot.Idle(2);
  }
  return bot.WaitForWinAnimation(90);
}

void PictureIsMissingAPiece(const SceneView& view) { EXPECT_FALSE(view.Shown("Canvas/Board/Piece_9")); }

// Each piece in its cell, row by row, the missing one back in the corner.
void PictureIsWhole(const SceneView& view) {
  const SeenObject* first = view.Find("Canvas/Board/Piece_1");
  ASSERT_TRUE(first);
  const float step = view.Find("Canvas/Board/Piece_2")->CentreX() - first->CentreX();
  ASSERT_GT(step, 10);
  for (int n = 1; n <= 9; ++n) {
    const SeenObject* piece = view.Find("Canvas/Board/Piece_" + std::to_string(n));
    ASSERT_TRUE(piece && piece->shown) << n;
    EXPECT_NEAR(piece->CentreX(), first->CentreX() + step * ((n - 1) % 3), 0.5f) << n;
    EXPECT_NEAR(piece->CentreY(), first->CentreY() - step * ((n - 1) / 3), 0.5f) << n;
  }
}

}  // namespace

LevelPlay SlideToWinPlay() { return {PlaySlidePuzzle, Pointer::Mouse, PictureIsMissingAPiece, PictureIsWhole}; }

}  // namespace e2e
