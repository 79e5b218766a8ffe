#pragma once
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture with a pivot and a pixels-per-unit scale for the world.
class Sprite {
 public:
  /// The whole picture at `path` as one sprite (pivot at the centre, 100 pixels per unit).
  static std::shared_ptr<Sprite> Load(const std::string& path, std::string& error);
  /// The checker drawn for a missing picture; shared.
  static std::shared_ptr<Sprite> Placeholder();
  /// `rect` in texture pixels with y up (x, y of the lowest corner); pivot in 0..1 of the rect.
  static std::shared_ptr<Sprite> Cut(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit);

  /// The texture it is cut from; shared with every sprite of that texture.
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  /// Its part of the texture, in texture pixels with y up.
  Rect GetRect() const { return _rect; }
  /// The point it is placed and turned about, in 0..1 of its rectangle.
  Vec2 Pivot() const { return _pivot; }
  /// Texture pixels per world unit: its size in the world.
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  /// The asset path it was loaded from (empty for cut sprites).
  const std::string& Path() const { return _path; }
  /// The texture's normalised uv rectangle of this sprite (u0, v0, u1, v1; v up).
  Vec4 UV() const;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _rect;
  Vec2 _pivot{0.5f, 0.5f};
  float _pixelsPerUnit = 100;
  std::string _path;
};

/// A sprite field of a scene file is the path of a picture.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> : AssetFieldCodec<Sprite> {};

}  // namespace engine
