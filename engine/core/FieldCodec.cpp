/*
 * Parses a colour from a hex string or a number array, leaving the output untouched on failure.
 */
#include "engine/core/FieldCodec.h"

#include <cctype>
#include <cstdlib>

namespace engine {

bool ReadColor(const SceneValue& v, Color& out) {
  if (v.IsString()) {
    std::string s = v.AsString();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // Turns two hex digits into 0..1: "#ff8000" reads ff = 1.0, 80 = 128 / 255, about 0.502, and
    // 00 = 0, with alpha 1 as no fourth pair is given.
    auto byte = [&](size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
  }
  if (v.IsArray() && (v.Size() == 3 || v.Size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.Size(); ++i) {
      if (!v.At(i).IsNumber()) return false;
      c[i] = static_cast<float>(v.At(i).AsNumber());
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

}  // namespace engine
