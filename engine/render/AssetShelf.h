#pragma once
#include <memory>
#include <string>

namespace engine {

class Sprite;

/// The asset shelf (the resource store of the game): pictures under Assets/Shelf/, found by a path
/// without extension.
class AssetShelf {
 public:
  /// "LogoList/Lv7" finds Assets/Shelf/LogoList/Lv7.svg or .png; nullptr when absent.
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
};

}  // namespace engine
