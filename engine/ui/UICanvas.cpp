#include "engine/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UICanvas::Describe(TypeInfo& type) {
  type.EnumField("renderMode", &UICanvas::renderMode,
                 {{"ScreenOverlay", CanvasRenderMode::ScreenOverlay}, {"Camera", CanvasRenderMode::Camera}})
      .Field("camera", &UICanvas::camera)
      .Field("planeDistance", &UICanvas::planeDistance)
      .Field("referenceResolution", &UICanvas::referenceResolution)
      .Field("match", &UICanvas::match)
      .Field("sortingOrder", &UICanvas::sortingOrder);
}

float UICanvas::ScaleFactor() const {
  const UICanvas* root = UISystem::RootCanvasOf(Owner());
  if (root && root != this) return root->ScaleFactor();
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float m = std::clamp(match, 0.0f, 1.0f);
  float logW = std::log(w / referenceResolution.x), logH = std::log(h / referenceResolution.y);
  return std::exp(logW + (logH - logW) * m);
}

const Camera* UICanvas::EventCamera() const {
  const UICanvas* root = IsRootCanvas() ? this : UISystem::RootCanvasOf(Owner());
  if (!root || root->renderMode != CanvasRenderMode::Camera) return nullptr;
  // Without a camera a camera canvas behaves as a screen overlay.
  return root->camera.Get();
}

std::vector<UICanvas*> UICanvas::RootCanvases() {
  std::vector<UICanvas*> all = SceneManager::Get().FindAll<UICanvas>(false);
  std::vector<UICanvas*> roots;
  roots.reserve(all.size());
  for (UICanvas* c : all)
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const UICanvas* a, const UICanvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UICanvas::ForceUpdateCanvases() { UISystem::Get().LayoutAll(); }

bool UICanvas::IsRootCanvas() const {
  if (!Owner()) return false;
  for (const SceneObject* o = Owner()->Parent(); o; o = o->Parent())
    if (const UICanvas* c = o->GetComponent<UICanvas>(); c && c->Enabled()) return false;
  return true;
}

void UICanvas::Report(ObjectReport& report) const {
  if (GetComponent<UIRect>()) return;  // the rectangle reports itself
  report.rect = Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void UICanvas::OnCreate() {
  if (IsRootCanvas()) UISystem::PlaceCanvas(*this);
}

void UICanvas::OnEnable() { UISystem::Get().Invalidate(); }
void UICanvas::OnDisable() { UISystem::Get().Invalidate(); }

}  // namespace engine
