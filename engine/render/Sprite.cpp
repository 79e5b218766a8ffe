/*
 * Builds sprites as rectangles cut from a texture. Load() and Placeholder() both pass the whole
 * texture to Cut(), and only Load() records a path.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, std::string& error) {
  std::shared_ptr<Texture> texture = Texture::Load(path, error);
  if (!texture) return nullptr;
  auto sprite = Cut(texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                    {0.5f, 0.5f}, 100);
  sprite->_path = path;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Placeholder() {
  std::shared_ptr<Texture> texture = Texture::Placeholder();
  return Cut(texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.5f, 0.5f},
             100);
}

std::shared_ptr<Sprite> Sprite::Cut(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->_texture = std::move(texture);
  sprite->_rect = rect;
  sprite->_pivot = pivot;
  // A scale of zero or less becomes 100, so that SpriteRenderer can divide by it.
  sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return sprite;
}

Vec4 Sprite::UV() const {
  // With no texture or an empty one, the full uv range is returned and nothing is divided by zero.
  if (!_texture || _texture->Width() <= 0 || _texture->Height() <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
  // For a texture 128 wide, a rectangle at x 32 with width 64 gives u from 0.25 to 0.75.
  return {_rect.x / w, _rect.y / h, _rect.XMax() / w, _rect.YMax() / h};
}

}  // namespace engine
