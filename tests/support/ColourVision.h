#pragma once
#include <algorithm>
#include <array>
#include <cmath>

namespace test {

/// The colour vision a picture is looked at with: typical, or one of the three dichromacies.
enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Vision Visions[] = {Vision::Typical, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

inline const char* Name(Vision v) {
  switch (v) {
    case Vision::Protanopia:
      return "protanopia";
    case Vision::Deuteranopia:
      return "deuteranopia";
    case Vision::Tritanopia:
      return "tritanopia";
    default:
      return "typical vision";
  }
}

/// The relative luminance (WCAG 2's, 0 to 1) of an 8-bit sRGB colour as someone with `v` sees
/// it: the colour is simulated on linear RGB by the full-severity matrices of Machado, Oliveira
/// and Fernandes (2009), clamped, then weighed as WCAG does.
inline double Luminance(unsigned char r, unsigned char g, unsigned char b, Vision v) {
  static const double Matrices[4][3][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
      {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
      {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
  };
  // Whole pictures are read pixel by pixel: the 256 linear values are worked out once.
  static const auto linear = [] {
    std::array<double, 256> t{};
    for (int c = 0; c < 256; ++c) {
      const double s = c / 255.0;
      t[c] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  const double in[3] = {linear[r], linear[g], linear[b]};
  const auto& m = Matrices[static_cast<int>(v)];
  double out[3];
  for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  return 0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2];
}

/// WCAG's contrast ratio of two luminances: 1 (none) to 21.
inline double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace test
