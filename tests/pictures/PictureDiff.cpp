/*
 * Finds where two pictures differ by marking the pixels without a near match, counting the marks
 * in sliding windows and joining the windows over the limit into rectangles. The passes of Compare
 * build on one another: window counts are read from running sums of the marks, and the rectangles
 * are at last shrunk to the marks themselves. Rows count from the top until the finished regions
 * are turned to count from the bottom. Describe puts the stored result in words.
 */
#include "pictures/PictureDiff.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace pictures {
namespace {

// Whether the pixel of `from` at (x, y) has a pixel of nearly its colour in `to` within a pixel.
bool Matched(int width, int height, const unsigned char* from, const unsigned char* to, int x, int y) {
  const unsigned char* p = from + (static_cast<size_t>(y) * width + x) * 4;
  for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
      const unsigned char* q = to + (static_cast<size_t>(ny) * width + nx) * 4;
      if (std::abs(p[0] - q[0]) <= PictureDiff::MatchLevel && std::abs(p[1] - q[1]) <= PictureDiff::MatchLevel &&
          std::abs(p[2] - q[2]) <= PictureDiff::MatchLevel)
        return true;
    }
  return false;
}

}  // namespace

PictureDiff PictureDiff::Compare(int width, int height, const std::vector<unsigned char>& a,
                                 const std::vector<unsigned char>& b) {
  PictureDiff diff;
  const size_t size = static_cast<size_t>(width) * height * 4;
  // Pictures that cannot be laid over each other count as one differing region, the whole view,
  // with a full window of 256. Returning here also keeps the indexing below inside both buffers;
  // the unmatched total stays 0.
  if (width <= 0 || height <= 0 || a.size() != size || b.size() != size) {
    diff._regions.push_back({0, 0, std::max(width, 0), std::max(height, 0)});
    diff._regionWorst.push_back(WindowSize * WindowSize);
    diff._worstWindow = WindowSize * WindowSize;
    return diff;
  }
  // Unmatched pixels as a summed-area table, so that every window is counted at once.
  const int w1 = width + 1;
  // One row and one column more than the picture, left at 0, so that sums along the top and left
  // edges need no special case.
  std::vector<int> sum(static_cast<size_t>(w1) * (height + 1), 0);
  std::vector<char> mask(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Asked both ways: a line one pixel wide on plain ground in `b` alone leaves each pixel of
      // `a` with a match beside the line, and just the second call finds it.
      const bool unmatched =
          !Matched(width, height, a.data(), b.data(), x, y) || !Matched(width, height, b.data(), a.data(), x, y);
      mask[static_cast<size_t>(y) * width + x] = unmatched;
      diff._unmatched += unmatched;
      sum[static_cast<size_t>(y + 1) * w1 + x + 1] = unmatched + sum[static_cast<size_t>(y) * w1 + x + 1] +
                                                     sum[static_cast<size_t>(y + 1) * w1 + x] -
                                                     sum[static_cast<size_t>(y) * w1 + x];
    }
  auto count = [&](int x, int y) {
    const int x1 = std::min(width, x + WindowSize), y1 = std::min(height, y + WindowSize);
    return sum[static_cast<size_t>(y1) * w1 + x1] - sum[static_cast<size_t>(y) * w1 + x1] -
           sum[static_cast<size_t>(y1) * w1 + x] + sum[static_cast<size_t>(y) * w1 + x];
  };
  // The windows over the limit, by the cell of Cell pixels their corner lies in.
  const int cellsX = (width + Cell - 1) / Cell, cellsY = (height + Cell - 1) / Cell;
  std::vector<int> cells(static_cast<size_t>(cellsX) * cellsY, 0);
  // A side shorter than the window still gets one position, 0, where `count` clips the window; a
  // side of 96 gets 0 to 80.
  for (int y = 0; y + std::min(WindowSize, height) <= height; ++y)
    for (int x = 0; x + std::min(WindowSize, width) <= width; ++x) {
      const int n = count(x, y);
      diff._worstWindow = std::max(diff._worstWindow, n);
      int& cell = cells[static_cast<size_t>(y / Cell) * cellsX + x / Cell];
      // So 0 marks a cell where no window over the limit starts. A count of exactly 128 still
      // passes.
      if (n > WindowLimit) cell = std::max(cell, n);
    }

  // Cells that touch (corners too) make one region: the unmatched pixels of their windows.
  std::vector<bool> seen(cells.size(), false);
  struct Box {
    int x0, y0, x1, y1, worst, count;
  };
  std::vector<Box> boxes;
  for (size_t start = 0; start < cells.size(); ++start) {
    if (!cells[start] || seen[start]) continue;
    // Inside out, so that the first cell sets each edge.
    Box box{width, height, 0, 0, 0, 0};
    std::vector<size_t> todo{start};
    seen[start] = true;
    while (!todo.empty()) {
      const size_t c = todo.back();
      todo.pop_back();
      const int cx = static_cast<int>(c % cellsX), cy = static_cast<int>(c / cellsX);
      // x1 and y1 lie one past the last pixel: windows of cell 2 start at 8 to 11, so they end by
      // 11 + 16 = 27.
      box = {std::min(box.x0, cx * Cell),
             std::min(box.y0, cy * Cell),
             std::min(width, std::max(box.x1, (cx + 1) * Cell - 1 + WindowSize)),
             std::min(height, std::max(box.y1, (cy + 1) * Cell - 1 + WindowSize)),
             std::max(box.worst, cells[c]),
             box.count + 1};
      for (int ny = std::max(0, cy - 1); ny <= std::min(cellsY - 1, cy + 1); ++ny)
        for (int nx = std::max(0, cx - 1); nx <= std::min(cellsX - 1, cx + 1); ++nx) {
          const size_t n = static_cast<size_t>(ny) * cellsX + nx;
          if (cells[n] && !seen[n]) {
            // Marked when queued, not when taken out, so that no cell is counted twice.
            seen[n] = true;
            todo.push_back(n);
          }
        }
    }
    // Tight around what is unmatched in those windows.
    int x0 = box.x1, y0 = box.y1, x1 = box.x0, y1 = box.y0;
    // At least one window in here holds more than 128 marks, so the inside-out bounds are sure to
    // close around something.
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x)
        if (mask[static_cast<size_t>(y) * width + x]) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x + 1);
          y1 = std::max(y1, y + 1);
        }
    boxes.push_back({x0, y0, x1, y1, box.worst, box.count});
  }
  // By the number of cells, not the area of the rectangle; equal counts come in no set order.
  std::sort(boxes.begin(), boxes.end(), [](const Box& l, const Box& r) { return l.count > r.count; });
  for (const Box& box : boxes) {
    // y1 is one past the lowest row, so it gives the bottom edge: rows 0 to 11 of 96 become y = 96
    // - 12 = 84.
    diff._regions.push_back({box.x0, height - box.y1, box.x1 - box.x0, box.y1 - box.y0});
    diff._regionWorst.push_back(box.worst);
  }
  return diff;
}

std::string PictureDiff::Describe() const {
  if (_regions.empty()) return "the same";
  std::string out = std::to_string(_regions.size()) + (_regions.size() == 1 ? " region differs" : " regions differ") +
                    " ([x, y, width, height] in view pixels, origin bottom left):";
  for (size_t i = 0; i < _regions.size(); ++i) {
    const PictureRegion& r = _regions[i];
    out += (i ? ", [" : " [") + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           ", " + std::to_string(r.height) + "] (" + std::to_string(_regionWorst[i]) + " of " +
           std::to_string(WindowSize * WindowSize) + " pixels unmatched in its worst window)";
  }
  return out;
}

}  // namespace pictures
