#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventDispatcher.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "support/TestApp.h"

namespace uitest {

/// A screen rectangle as expected, to a thousandth of a pixel on each side.
inline void ExpectRect(const engine::Rect& got, const engine::Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

/// Builds UI trees in code on a headless 540x960 game, where a canvas unit is a screen pixel and
/// the canvas centre is the screen centre (270, 480).
class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<test::TestApp>();
    app->Frame();
    engine::SceneObject::Create("UIDispatcher")->Add<engine::UIEventDispatcher>();
    canvas = MakeCanvas("Canvas", 0);
  }
  void TearDown() override { app.reset(); }

  static engine::SceneObject* MakeCanvas(const std::string& name, int drawOrder) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->Add<engine::UICanvas>()->drawOrder = drawOrder;
    return o;
  }
  /// An element `size` big with its centre `at` from the parent's centre (default anchors).
  static engine::UIRect* MakeRect(engine::SceneObject* parent, const std::string& name, engine::Vec2 size,
                                  engine::Vec2 at = {0, 0}) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    auto* r = o->Add<engine::UIRect>();
    r->extraSize = size;
    r->SetOffset(at);
    return r;
  }
  static engine::UIImage* MakeImage(engine::SceneObject* parent, const std::string& name, engine::Vec2 size,
                                    engine::Vec2 at = {0, 0}) {
    return MakeRect(parent, name, size, at)->Owner()->Add<engine::UIImage>();
  }
  /// A button whose clicks are counted in `clicks`.
  static engine::UIButton* MakeButton(engine::SceneObject* parent, const std::string& name, engine::Vec2 size,
                                      engine::Vec2 at, int& clicks) {
    engine::UIImage* image = MakeImage(parent, name, size, at);
    auto* b = image->Owner()->Add<engine::UIButton>();
    b->tintTarget = image;
    b->onTap.Add([&clicks] { ++clicks; });
    return b;
  }

  void Down(float x, float y, int id = 0) { app->Touch(engine::InputEvent::Type::TouchDown, x, y, id), app->Frame(); }
  void MoveTo(float x, float y, int id = 0) { app->Touch(engine::InputEvent::Type::TouchMove, x, y, id), app->Frame(); }
  void Up(float x, float y, int id = 0) { app->Touch(engine::InputEvent::Type::TouchUp, x, y, id), app->Frame(); }
  /// Names of the hit objects under a screen point, front first.
  static std::vector<std::string> HitNames(float x, float y) {
    std::vector<engine::UIEventDispatcher::Hit> hits;
    engine::UIEventDispatcher::Current()->HitTestAll({x, y}, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.object->Name());
    return names;
  }

  std::unique_ptr<test::TestApp> app;
  engine::SceneObject* canvas = nullptr;
};

/// Writes down what the UI draws, in order.
class RecordingRenderer : public engine::Renderer {
 public:
  struct Call {
    std::string what;  // "fill", "quad", "clip", "noclip"
    engine::Color color;
    engine::Rect rect;  // bounds of the corners, or the clip
    bool grayscale = false;
  };
  std::vector<Call> calls;

  int Width() const override { return 540; }
  int Height() const override { return 960; }
  void Clear(const engine::Color&) override {}
  void DrawQuad(engine::Texture*, const engine::Vec2 c[4], const engine::Vec4&, const engine::Color& tint) override {
    calls.push_back({"quad", tint, Bounds(c)});
  }
  void DrawTextureQuad(engine::Texture*, const engine::Vec2 c[4], const engine::Vec4&, const engine::Color& tint,
                       bool grayscale, float) override {
    calls.push_back({"quad", tint, Bounds(c), grayscale});
  }
  void FillQuad(const engine::Vec2 c[4], const engine::Color& color) override {
    calls.push_back({"fill", color, Bounds(c)});
  }
  /// Bounds of the quads made ready ahead of being drawn.
  std::vector<engine::Rect> prepared;
  void PrepareQuad(engine::Texture*, const engine::Vec2 c[4], const engine::Vec4&, bool) override {
    prepared.push_back(Bounds(c));
  }
  void SetClip(const engine::Rect* r) override {
    if (r)
      calls.push_back({"clip", {}, *r});
    else
      calls.push_back({"noclip", {}, {}});
  }
  void Present() override {}
  bool SavePng(const std::string&, std::string&) override { return false; }
  void* Native() override { return nullptr; }

  static engine::Rect Bounds(const engine::Vec2 c[4]) {
    engine::Vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) lo = glm::min(lo, c[i]), hi = glm::max(hi, c[i]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

/// Lays out every canvas and records what they draw, in order.
inline std::vector<RecordingRenderer::Call> LayOutAndDraw() {
  RecordingRenderer r;
  engine::UISystem::Get().LayoutAll();
  engine::UISystem::Get().Draw(r);
  return r.calls;
}

}  // namespace uitest
