/*
 * Works out where a sprite lies in the world and reports its bounds on screen. WorldCorners()
 * scales the sprite's rectangle to world units around its pivot, applies the object's transform
 * and, for coverView, goes through the main camera to screen pixels and back. Report() builds on
 * those corners.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

void SpriteRenderer::Describe(TypeInfo& type) {
  type.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("drawOrder", &SpriteRenderer::drawOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("coverView", &SpriteRenderer::coverView);
}

bool SpriteRenderer::WorldCorners(Vec3 out[4]) const {
  if (!sprite || !Owner()) return false;
  Rect r = sprite->GetRect();
  float ppu = sprite->PixelsPerUnit();
  Vec2 pivot = sprite->Pivot();
  // Flipped, the picture mirrors about its pivot.
  if (flipX) pivot.x = 1 - pivot.x;
  // The pivot is the local origin. A width of 200 at 100 pixels per unit with pivot 0.25 runs from
  // -0.5 to 1.5; flipped, from -1.5 to 0.5.
  float x0 = -pivot.x * r.width / ppu, x1 = (1 - pivot.x) * r.width / ppu;
  float y0 = -pivot.y * r.height / ppu, y1 = (1 - pivot.y) * r.height / ppu;
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Mat4& m = GetTransform().LocalToWorld();
  for (int i = 0; i < 4; ++i) out[i] = Vec3(m * Vec4(local[i], 0, 1));
  const Camera* cam = coverView ? Camera::Main() : nullptr;
  // Without a main camera a coverView sprite keeps its plain size.
  if (!cam) return true;
  Vec2 screen[4];
  float depth[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 s = cam->WorldToScreen(out[i]);
    screen[i] = {s.x, s.y};
    // Growing works in two dimensions, so each corner's depth is kept for the way back to the
    // world.
    depth[i] = s.z;
  }
  Screen::GrowToCover(screen);
  for (int i = 0; i < 4; ++i) out[i] = cam->ScreenToWorld({screen[i].x, screen[i].y, depth[i]});
  return true;
}

void SpriteRenderer::Report(ObjectReport& report) const {
  if (!sprite) return;
  if (report.sprite.empty()) report.sprite = sprite->Path();
  Vec3 corners[4];
  const Camera* cam = Camera::Main();
  // The first component to place the object wins, a collider's world box too.
  if (report.rect || report.worldBox || !cam || !WorldCorners(corners)) return;
  // The bounds start inside out so that the first corner replaces them; taking all four corners
  // also handles rotated sprites.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vec3& c : corners) {
    Vec3 s = cam->WorldToScreen(c);
    lo = glm::min(lo, Vec2(s));
    hi = glm::max(hi, Vec2(s));
  }
  report.rect = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
