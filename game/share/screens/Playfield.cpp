/*
 * Keeps level pieces inside the part of the screen where they can be taken again. Reachable()
 * works out that rectangle in screen pixels, ShiftInto() gives the shift a box needs, and the two
 * BringInside() overloads apply it: to a world object scaled by the camera's units per pixel, to a
 * UI element through MoveOnScreen(). Nothing is stored between calls; the area is computed anew
 * from the current screen, camera and level UI.
 */
#include "game/share/screens/Playfield.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "game/share/screens/LevelUIManager.h"

namespace game {
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// Rectangles that do not overlap give a width or height of 0, not a negative size.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// One axis of ShiftInto(). With an area from 0 to 100, a box at 90 of size 20 gives 100 - 110 =
// -10, one at -5 of size 20 gives 5, and one at 0 of size 120 gives 50 - 60 = -10, which centres
// it.
float ShiftAlong(float lo, float size, float areaLo, float areaSize) {
  if (size > areaSize) return areaLo + areaSize / 2 - (lo + size / 2);
  if (lo < areaLo) return areaLo - lo;
  if (lo + size > areaLo + areaSize) return areaLo + areaSize - (lo + size);
  return 0;
}

}  // namespace

Rect Playfield::Reachable() {
  Rect area = engine::Screen::SafeRect();
  engine::Camera* camera = engine::Camera::Main();
  LevelUIManager* ui = LevelUIManager::Instance.Get();
  engine::UICanvas* canvas = ui ? ui->Owner()->Get<engine::UICanvas>() : nullptr;
  if (camera && camera->playfield.x > 0 && camera->playfield.y > 0) {
    // A world level: the camera's playfield, around the camera.
    Vec3 at = camera->GetTransform().Position(), half(camera->playfield / 2.0f, 0);
    // Both corners are taken at z 0, not at the camera's own depth. The minimum and absolute
    // difference below give a valid rectangle whichever corner projects lower.
    Vec3 lo = camera->WorldToScreen(Vec3(at.x, at.y, 0) - half), hi = camera->WorldToScreen(Vec3(at.x, at.y, 0) + half);
    area = Intersect(area, {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)});
  } else if (canvas) {
    // A UI level: the design size of the level UI's canvas, in the middle of the safe area.
    Vec2 size = canvas->designSize * canvas->ScaleFactor();
    Vec2 middle(area.x + area.width / 2, area.y + area.height / 2);
    area = Intersect(area, {middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y});
  }
  engine::SceneObject* bar = ui ? ui->buttonPanel.Get() : nullptr;
  if (engine::UIRect* barRect = bar ? bar->Get<engine::UIRect>() : nullptr) {
    Rect b = barRect->ScreenRect(barRect->PointerCamera());
    // Y grows upwards, so the bar's lower edge becomes the new top: an area from 0 to 1000 with
    // the bar starting at 900 keeps a height of 900. A bar edge below the area's bottom gives 0.
    area.height = std::max(0.0f, std::min(area.YMax(), b.y) - area.y);
  }
  return area;
}

Vec2 Playfield::ShiftInto(const Rect& box, const Rect& area) {
  return {ShiftAlong(box.x, box.width, area.x, area.width), ShiftAlong(box.y, box.height, area.y, area.height)};
}

bool Playfield::BringInside(engine::SceneObject& object, const engine::Collider& collider) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  engine::Bounds3 bounds = collider.Bounds();
  Vec3 lo = camera->WorldToScreen(bounds.Min()), hi = camera->WorldToScreen(bounds.Max());
  Rect box{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
  Vec2 shift = ShiftInto(box, Reachable());
  if (shift == Vec2(0, 0)) return false;
  float units = camera->UnitsPerPixel();
  Vec3 p = object.GetTransform().Position();
  object.GetTransform().SetPosition({p.x + shift.x * units, p.y + shift.y * units, p.z});
  engine::PhysicsWorld::SyncNow();
  return true;
}

bool Playfield::BringInside(engine::UIRect& rect) {
  Vec2 shift = ShiftInto(rect.ScreenRect(rect.PointerCamera()), Reachable());
  return shift != Vec2(0, 0) && MoveOnScreen(rect, shift);
}

bool Playfield::MoveOnScreen(engine::UIRect& rect, Vec2 shift) {
  const engine::Camera* camera = rect.PointerCamera();
  engine::SceneObject* owner = rect.Owner();
  Vec3 p = owner->GetTransform().Position();
  if (!camera) {
    // Over the screen, world units are screen pixels.
    owner->GetTransform().SetPosition({p.x + shift.x, p.y + shift.y, p.z});
    return true;
  }
  // Under a camera a pixel shift has no fixed world length, so the centre and the shifted centre
  // are both projected through the parent's rectangle, and their difference is added to the
  // position. If either projection fails, the element stays where it is.
  Rect box = rect.ScreenRect(camera);
  engine::SceneObject* parent = owner->Parent();
  auto* parentRect = parent ? parent->Get<engine::UIRect>() : nullptr;
  Vec2 centre(box.x + box.width / 2, box.y + box.height / 2);
  Vec3 from, to;
  if (!parentRect || !parentRect->ProjectScreenPoint(centre, camera, from) ||
      !parentRect->ProjectScreenPoint(centre + shift, camera, to))
    return false;
  owner->GetTransform().SetPosition({p.x + to.x - from.x, p.y + to.y - from.y, p.z});
  return true;
}

}  // namespace game
