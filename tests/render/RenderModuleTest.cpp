#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/RenderModule.h"
#include "render/Png.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
using engine::Color;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture;

std::shared_ptr<Sprite> Solid(unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> px;
  for (int i = 0; i < 100 * 100; ++i) px.insert(px.end(), {r, g, b, 255});
  return Sprite::Cut(Texture::FromPixels(100, 100, px), {0, 0, 100, 100}, {0.5f, 0.5f}, 100);
}

SpriteRenderer* Place(const char* name, std::shared_ptr<Sprite> sprite, float x, float y, int order) {
  SceneObject* o = SceneObject::Create(name);
  o->GetTransform().SetPosition({x, y, 0});
  auto* r = o->Add<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->drawOrder = order;
  return r;
}

TEST(Render, DrawsSpritesByDrawOrderThroughTheMainCamera) {
  engine::AppConfig config;
  config.width = 270;
  config.height = 480;
  config.headlessDraw = true;
  test::TestApp app(false, config);
  test::TempAssetRoot files;
  SceneObject* camObject = SceneObject::Create("Camera");
  camObject->GetTransform().SetPosition({10, 0, -10});
  auto* cam = camObject->Add<engine::Camera>();
  cam->halfHeight = 2.4f;  // 100 px per unit on a 480 px screen
  cam->backgroundColor = {0, 0, 1, 1};

  // Left pair: the higher order is on top although it comes first in the hierarchy.
  Place("RedHigh", Solid(255, 0, 0), 9.5f, 0, 1);
  Place("GreenLow", Solid(0, 255, 0), 9.5f, 0, 0);
  // Right pair: equal orders keep hierarchy order, the later one on top.
  Place("WhiteFirst", Solid(255, 255, 255), 10.5f, 0, 3);
  Place("BlackSecond", Solid(0, 0, 0), 10.5f, 0, 3);
  SpriteRenderer* hidden = Place("Hidden", Solid(255, 0, 255), 10, 2, 9);
  hidden->SetEnabled(false);
  app.Frame();

  EXPECT_EQ(engine::Screen::Width(), 270);
  EXPECT_EQ(engine::Screen::Height(), 480);
  engine::Renderer* r = app.App().GetBackend().GetRenderer();
  ASSERT_TRUE(r);
  std::string png = files.File("world.png"), error;
  ASSERT_TRUE(r->SavePng(png, error)) << error;
  rendertest::Png shot;
  ASSERT_TRUE(shot.Load(png));
  // Camera at x 10: world x 9.5 is 50 px left of the centre (135), so the left square spans 35..135.
  EXPECT_EQ(shot.At(60, 240), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(shot.At(210, 240), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(shot.At(20, 240), (std::array<int, 4>{0, 0, 255, 255})) << "background";
  EXPECT_EQ(shot.At(135, 440), (std::array<int, 4>{0, 0, 255, 255})) << "a disabled sprite is not drawn";
}

}  // namespace
