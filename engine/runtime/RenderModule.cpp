/*
 * Registers the camera and sprite types and adds two frame steps. The Input step copies the
 * backend's view size into Screen; the Draw step clears the picture and draws the visible sprites
 * through the main camera. Both steps keep a reference to the application, so it must outlive
 * them.
 */
#include "engine/runtime/RenderModule.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"

namespace engine {
namespace {

// Behind everything when no camera is live: the camera's own default.
const Color NoCameraBackground{0.1f, 0.1f, 0.12f, 1};

void KeepScreenSize(Backend& backend) {
  int w = backend.ViewWidth(), h = backend.ViewHeight();
  if (w != Screen::Width() || h != Screen::Height()) Screen::SetSize(w, h, Screen::PixelDensity());
}

void DrawWorld(Renderer& renderer) {
  Camera* cam = Camera::Main();
  renderer.Clear(cam ? cam->backgroundColor : NoCameraBackground);
  // The clear comes before this exit, so a scene without a camera shows the plain background.
  if (!cam) return;
  std::vector<SpriteRenderer*> sprites = SceneManager::Get().FindAll<SpriteRenderer>(false);
  sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                               [](SpriteRenderer* s) { return !s->IsEnabledInTree() || !s->sprite; }),
                sprites.end());
  // Stable, so sprites with equal drawOrder keep the order FindAll gave them.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->drawOrder < b->drawOrder; });
  const float w = static_cast<float>(renderer.Width()), h = static_cast<float>(renderer.Height());
  for (SpriteRenderer* s : sprites) {
    Vec3 world[4];
    if (!s->WorldCorners(world)) continue;
    Vec2 screen[4];
    // The bounds start inside out, so the first corner replaces both of them.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int i = 0; i < 4; ++i) {
      screen[i] = Vec2(cam->WorldToScreen(world[i]));
      lo = glm::min(lo, screen[i]);
      hi = glm::max(hi, screen[i]);
    }
    // Off screen: skip it, so pictures nobody sees are never decoded.
    if (hi.x < 0 || hi.y < 0 || lo.x > w || lo.y > h) continue;
    Vec4 uv = s->sprite->UV();
    // Swapping the two u edges mirrors the picture while the quad's corners stay where they are.
    if (s->flipX) std::swap(uv.x, uv.z);
    renderer.DrawQuad(s->sprite->GetTexture().get(), screen, uv, s->color);
  }
}

}  // namespace

void RegisterRenderTypes() {
  TypeRegistry::Get().Register<Camera>("Camera", &Camera::Describe);
  TypeRegistry::Get().Register<SpriteRenderer>("SpriteRenderer", &SpriteRenderer::Describe);
}

void InstallRender(Application& app) {
  app.AddStep(FrameStep::Input, [&app] { KeepScreenSize(app.GetBackend()); });
  app.AddStep(FrameStep::Draw, [&app] {
    // A backend may have no renderer; the step then draws nothing.
    if (Renderer* r = app.GetBackend().GetRenderer()) DrawWorld(*r);
  });
}

}  // namespace engine
