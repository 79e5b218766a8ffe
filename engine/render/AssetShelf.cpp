/*
 * Finds a sprite by its extensionless path, trying SVG before PNG; a picture that exists but fails
 * to load falls through to the next extension.
 */
#include "engine/render/AssetShelf.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> AssetShelf::LoadSprite(const std::string& path) {
  for (const char* extension : {".svg", ".png"}) {
    std::string asset = "Assets/Shelf/" + path + extension;
    if (!AssetStore::Exists(asset)) continue;
    std::string error;
    if (auto sprite = Sprite::Load(asset, error)) return sprite;
  }
  return nullptr;
}

}  // namespace engine
