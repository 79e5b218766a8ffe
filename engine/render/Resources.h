#pragma once
#include <memory>
#include <string>

namespace engine {

class Sprite;

/// The resource store: assets under Assets/Resources/ by a path without extension.
class Resources {
 public:
  /// "LogoList/Lv7" finds Assets/Resources/LogoList/Lv7.svg or .png; nullptr when absent.
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
};

}  // namespace engine
