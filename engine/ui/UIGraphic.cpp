/*
 * Gives drawable elements their final colour and screen corners, combining their own values with
 * the look and camera the UI system holds for the current draw.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UIGraphic::Describe(TypeInfo& type) {
  type.Field("color", &UIGraphic::color).Field("hitTest", &UIGraphic::hitTest);
}

UIRect* UIGraphic::Rect() const { return Get<UIRect>(); }

void UIGraphic::OnShown() { UISystem::Get().Invalidate(); }
void UIGraphic::OnHidden() { UISystem::Get().Invalidate(); }

Color UIGraphic::DrawColor() const {
  float alpha = UISystem::Get().DrawLook().alpha;
  return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * alpha};
}

void UIGraphic::ToScreen(const engine::Rect& local, Vec2 out[4]) const {
  bool drawing = false;
  const Camera* camera = UISystem::Get().DrawCamera(drawing);
  // Outside drawing there is no current camera, so the rectangle supplies its own.
  if (!drawing) camera = Rect() ? Rect()->PointerCamera() : nullptr;
  const Mat4& m = GetTransform().LocalToWorld();
  const Vec2 at[4] = {
      {local.x, local.y}, {local.XMax(), local.y}, {local.XMax(), local.YMax()}, {local.x, local.YMax()}};
  // Applied after projection, in screen pixels, scale before move: (100, 50) with scale 0.5 and
  // move (10, 0) lands at (60, 25).
  const UISystem::ScreenLook& look = UISystem::Get().DrawLook();
  for (int i = 0; i < 4; ++i)
    out[i] = UISystem::WorldToScreen(camera, Vec3(m * Vec4(at[i], 0, 1))) * look.scale + look.move;
}

}  // namespace engine
