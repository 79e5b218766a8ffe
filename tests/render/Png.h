#pragma once
#include <array>
#include <string>
#include <vector>

namespace rendertest {

/// A PNG file read back into RGBA pixels.
class Png {
 public:
  /// False when the file is missing or not a PNG.
  bool Load(const std::string& path);
  int Width() const { return _width; }
  int Height() const { return _height; }
  /// The pixel at (x, y) in screen points: origin bottom left, y up.
  std::array<int, 4> At(int x, int y) const;
  /// Every pixel, RGBA, top row first.
  const std::vector<unsigned char>& Rgba() const { return _rgba; }

 private:
  int _width = 0, _height = 0;
  std::vector<unsigned char> _rgba;
};

}  // namespace rendertest
