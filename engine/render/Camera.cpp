/*
 * Tracks the cameras being shown and converts points between screen pixels and world units.
 * OnShown and OnHidden keep the list that Main() searches. Both directions of conversion share
 * UnitsPerPixel and ViewCentre, so that WorldToScreen undoes ScreenToWorld.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Cameras in the order they came alive; Main() is asked every frame and must not walk the tree.
std::vector<Ref<Camera>>& LiveCameras() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}
}  // namespace

void Camera::Describe(TypeInfo& type) {
  type.Field("halfHeight", &Camera::halfHeight)
      .Field("playfield", &Camera::playfield)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("isMain", &Camera::isMain)
      .Field("depth", &Camera::depth);
}

void Camera::OnShown() { LiveCameras().push_back(this); }

void Camera::OnHidden() {
  auto& cams = LiveCameras();
  // Empty references go too, so that dead cameras do not pile up.
  cams.erase(std::remove_if(cams.begin(), cams.end(), [this](const Ref<Camera>& c) { return !c || c == this; }),
             cams.end());
}

Camera* Camera::Main() {
  for (const Ref<Camera>& ref : LiveCameras()) {
    Camera* c = ref.Get();
    // When several qualify, the one shown earliest wins.
    if (c && c->isMain && c->IsEnabledInTree()) return c;
  }
  return nullptr;
}

namespace {
bool HasPlayfield(const Camera& c) { return c.playfield.x > 0 && c.playfield.y > 0; }
}  // namespace

float Camera::UnitsPerPixel() const {
  if (HasPlayfield(*this)) {
    Rect safe = Screen::SafeRect();
    // The larger ratio belongs to the tighter axis, so the whole playfield fits: 10 x 20 units in
    // 1000 x 1000 pixels gives max(0.01, 0.02) = 0.02, with width to spare.
    if (safe.width > 0 && safe.height > 0) return std::max(playfield.x / safe.width, playfield.y / safe.height);
  }
  int h = Screen::Height();
  // A view without height counts as one pixel high, which avoids dividing by zero.
  return h > 0 ? 2 * halfHeight / static_cast<float>(h) : 2 * halfHeight;
}

Vec2 Camera::ViewCentre() const {
  if (HasPlayfield(*this)) {
    Rect safe = Screen::SafeRect();
    return {safe.x + safe.width * 0.5f, safe.y + safe.height * 0.5f};
  }
  return {Screen::Width() * 0.5f, Screen::Height() * 0.5f};
}

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
  float upp = UnitsPerPixel();
  Vec2 centre = ViewCentre();
  // z is already a world distance, so it is not scaled.
  Vec3 offset{(screen.x - centre.x) * upp, (screen.y - centre.y) * upp, screen.z};
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * offset;
}

Vec3 Camera::ViewToWorld(const Vec3& viewport) const {
  return ScreenToWorld({viewport.x * Screen::Width(), viewport.y * Screen::Height(), viewport.z});
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
  const Transform& t = GetTransform();
  Vec3 offset = glm::inverse(t.Rotation()) * (world - t.Position());
  float upp = UnitsPerPixel();
  // A halfHeight of 0 can make the scale 0; 1 keeps the divisions below finite.
  if (upp == 0) upp = 1;
  Vec2 centre = ViewCentre();
  return {offset.x / upp + centre.x, offset.y / upp + centre.y, offset.z};
}

}  // namespace engine
