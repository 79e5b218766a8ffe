/*
 * Works out how many screen pixels one canvas unit covers, which camera maps pointer positions,
 * and in what order root canvases draw. A canvas joins a shared list when shown and leaves it when
 * hidden; RootCanvases filters and sorts that list afresh on each call. A canvas nested under
 * another defers to its root for both scale and camera.
 */
#include "engine/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UICanvas::Describe(TypeInfo& type) {
  type.EnumField("space", &UICanvas::space, {{"Screen", CanvasSpace::Screen}, {"Camera", CanvasSpace::Camera}})
      .Field("camera", &UICanvas::camera)
      .Field("distance", &UICanvas::distance)
      .Field("designSize", &UICanvas::designSize)
      .EnumField("scale", &UICanvas::scale, {{"Blend", CanvasScale::Blend}, {"Fit", CanvasScale::Fit}})
      .Field("heightWeight", &UICanvas::heightWeight)
      .Field("drawOrder", &UICanvas::drawOrder);
}

float UICanvas::ScaleFactor() const {
  const UICanvas* root = UISystem::RootCanvasOf(Owner());
  // The comparison with this ends the recursion once the root itself is asked.
  if (root && root != this) return root->ScaleFactor();
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // A screen or design size of zero would break the divisions and logarithms below, so the scale
  // falls back to 1.
  if (w <= 0 || h <= 0 || designSize.x <= 0 || designSize.y <= 0) return 1;
  if (scale == CanvasScale::Fit) {
    Rect safe = Screen::SafeRect();
    if (safe.width > 0 && safe.height > 0) return std::min(safe.width / designSize.x, safe.height / designSize.y);
  }
  float m = std::clamp(heightWeight, 0.0f, 1.0f);
  // Mixing logarithms gives a geometric blend: width and height ratios of 2 and 1 with weight 0.5
  // give about 1.41, not 1.5, so doubling one axis and halving the other cancel out.
  float logW = std::log(w / designSize.x), logH = std::log(h / designSize.y);
  return std::exp(logW + (logH - logW) * m);
}

const Camera* UICanvas::PointerCamera() const {
  const UICanvas* root = IsRootCanvas() ? this : UISystem::RootCanvasOf(Owner());
  if (!root || root->space != CanvasSpace::Camera) return nullptr;
  // Without a camera a camera canvas behaves as a screen overlay.
  return root->camera.Get();
}

namespace {
// Live canvases, so that finding the roots does not walk every object of every scene.
std::vector<UICanvas*>& LiveCanvases() {
  static std::vector<UICanvas*> live;
  return live;
}

// Where a canvas stands in the search order: persistent objects first, then the loaded scenes
// in load order, each depth first.
std::vector<int> TreeOrder(const UICanvas* canvas) {
  std::vector<int> order;
  const SceneObject* o = canvas->Owner();
  for (; o; o = o->Parent()) order.push_back(o->IndexInParent());
  SceneManager& sm = SceneManager::Get();
  int scene = 0;
  for (int i = 0; i < sm.LoadedSceneCount(); ++i)
    if (sm.LoadedScene(i) == canvas->Owner()->GetScene()) scene = i + 1;
  // Pushed last so that the reversal puts it first, where it outweighs the indices below it. It
  // stays 0 when the owner's scene is not among the loaded ones, which sorts such objects ahead.
  order.push_back(scene);
  std::reverse(order.begin(), order.end());
  return order;
}
}  // namespace

std::vector<UICanvas*> UICanvas::RootCanvases() {
  std::vector<std::pair<UICanvas*, std::vector<int>>> roots;
  for (UICanvas* c : LiveCanvases())
    if (c->IsRootCanvas()) roots.emplace_back(c, TreeOrder(c));
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
    if (a.first->drawOrder != b.first->drawOrder) return a.first->drawOrder < b.first->drawOrder;
    // Paths compare element by element, and a path that is a prefix of another sorts first, so a
    // parent precedes its descendants.
    return a.second < b.second;
  });
  std::vector<UICanvas*> out;
  out.reserve(roots.size());
  for (auto& r : roots) out.push_back(r.first);
  return out;
}

void UICanvas::LayoutAll() { UISystem::Get().LayoutAll(); }

// A canvas above that is switched off does not count, so disabling an outer canvas can turn an
// inner one into a root.
bool UICanvas::IsRootCanvas() const {
  if (!Owner()) return false;
  for (const SceneObject* o = Owner()->Parent(); o; o = o->Parent())
    if (const UICanvas* c = o->Get<UICanvas>(); c && c->Enabled()) return false;
  return true;
}

void UICanvas::Report(ObjectReport& report) const {
  if (Get<UIRect>()) return;  // the rectangle reports itself
  report.rect = Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void UICanvas::OnCreate() {
  if (IsRootCanvas()) UISystem::PlaceCanvas(*this);
}

void UICanvas::OnShown() {
  LiveCanvases().push_back(this);
  UISystem::Get().Invalidate();
}

void UICanvas::OnHidden() {
  std::erase(LiveCanvases(), this);
  UISystem::Get().Invalidate();
}

}  // namespace engine
