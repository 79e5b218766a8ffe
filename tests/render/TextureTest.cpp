/*
 * Checks how pictures are loaded, refused and replaced. Loading must take the size from the file's
 * header, share one texture for a path in use, and give a readable reason when it fails. A scene
 * that names a missing picture must still be built, with a placeholder that is then drawn
 * off-screen and read back from a PNG to check its colours.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "render/Png.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
using engine::LogLevel;
using engine::Texture;

// A PNG signature and image header with no pixel data after it: only the header can be read.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  // The length is passed because the literal begins with NUL bytes, where a plain C string would
  // already end.
  s += std::string("\0\0\0\x0d", 4) + "IHDR";
  // Width and then height are written as four bytes each, highest byte first: 17 becomes 0, 0, 0,
  // 17.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  s += std::string("\x08\x06\0\0\0", 5);
  return s;
}

TEST(Texture, NaturalSizeComesFromTheFileHeaderAlone) {
  // Every body after the root tag is garbage, so any attempt to decode at load would fail.
  const std::string garbage = "<path d='M 0 0 L' fill=\"#zz\"><<<< \xff\xfe";
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;
  };
  // The first case hides a 1 by 1 svg tag in a comment, which must be skipped. A viewBox width of
  // 64.5 becomes 65. One inch and 72 points are both 96 px. In the percent case only the width
  // falls back to the viewBox, giving 10, while the height keeps its own 40 px.
  const Case cases[] = {
      {"width and height",
       "<?xml version=\"1.0\"?>\n<!-- <svg width='1' height='1'> in a comment -->\n"
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"200\" viewBox=\"0 0 32 20\">" +
           garbage,
       320, 200},
      {"viewBox only", "<svg viewBox='0,0,64.5,30' xmlns='http://www.w3.org/2000/svg'>" + garbage, 65, 30},
      {"units", "<svg width=\"1in\" height=\"72pt\">" + garbage, 96, 96},
      {"percent falls back to the viewBox", "<svg width=\"100%\" height=\"40px\" viewBox=\"0 0 10 20\">" + garbage, 10,
       40},
      {"png", PngHeaderOnly(17, 9) + "no image data", 17, 9},
  };
  test::TestApp app;
  test::TempAssetRoot assets;
  for (const Case& c : cases) {
    // The ending .pic names no picture format, so SVG and PNG have to be told apart by their
    // content.
    std::string path = std::string("Assets/Art/") + c.name + ".pic";
    assets.Write(path, c.bytes);
    std::string error;
    std::shared_ptr<Texture> t = Texture::Load(path, error);
    ASSERT_TRUE(t) << c.name << ": " << error;
    EXPECT_EQ(t->Width(), c.width) << c.name;
    EXPECT_EQ(t->Height(), c.height) << c.name;
    EXPECT_EQ(t->Path(), path);
    EXPECT_FALSE(t->IsPlaceholder());
    // Shared while in use.
    EXPECT_EQ(Texture::Load(path, error), t) << c.name;
  }
}

TEST(Texture, RefusesWhatIsNotAPictureWithAReason) {
  struct Case {
    const char* file;
    std::string bytes;  // empty: the file is not written
    const char* reason;
  };
  // The cases fail at different stages: no file, content of no known kind, an SVG without a size,
  // and a file with the PNG signature but no proper header after it. Each must give its own
  // reason, so a general failure text would not pass.
  const Case cases[] = {
      {"Assets/Art/missing.svg", "", "no such file Assets/Art/missing.svg"},
      {"Assets/Art/notes.svg", "just some words", "not an SVG or PNG"},
      {"Assets/Art/sizeless.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>", "no usable width"},
      {"Assets/Art/broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "short", "broken PNG"},
  };
  test::TestApp app;
  test::TempAssetRoot assets;
  for (const Case& c : cases) {
    if (!c.bytes.empty()) assets.Write(c.file, c.bytes);
    std::string error;
    EXPECT_EQ(Texture::Load(c.file, error), nullptr) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
}

TEST(Texture, MissingSpriteInASceneBecomesAVisiblePlaceholder) {
  test::TestApp app;
  test::TempAssetRoot assets;
  assets.Write(
      "Assets/Scenes/Gap.scene",
      R"({"objects": [{"name": "Thing", "components": [{"type": "SpriteRenderer", "sprite": "Assets/Art/gone.svg"}]}]})");
  // The capture has to be in place before the scene is built, or the error logged on the way would
  // be missed. It must be logged exactly once.
  engine::Log::Capture cap;
  std::vector<std::unique_ptr<engine::SceneObject>> roots;
  // A missing picture doesn't fail the scene: building returns true and the object keeps its
  // renderer.
  ASSERT_TRUE(engine::SceneReader::BuildScene("Assets/Scenes/Gap.scene", roots));
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Assets/Art/gone.svg"), 1);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "no such file"));
  auto* r = roots[0]->Get<engine::SpriteRenderer>();
  ASSERT_TRUE(r && r->sprite && r->sprite->GetTexture());
  // The raw pointer stays valid because the sprite, held through roots, keeps the texture for the
  // rest of the test.
  Texture* t = r->sprite->GetTexture().get();
  EXPECT_TRUE(t->IsPlaceholder());

  // It shows as a magenta and white checker.
  auto renderer = engine::CreateOffscreenRenderer(t->Width(), t->Height());
  ASSERT_TRUE(renderer);
  renderer->Clear({0, 0, 0, 1});
  const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
  // The quad fills a target of the texture's own size, so one texel falls on one pixel and the
  // checker's cells can be read at known places.
  const engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  renderer->DrawQuad(t, corners, {0, 0, 1, 1}, engine::Color::White());
  std::string png = assets.File("placeholder.png"), error;
  ASSERT_TRUE(renderer->SavePng(png, error)) << error;
  rendertest::Png shot;
  ASSERT_TRUE(shot.Load(png));
  std::array<int, 4> a = shot.At(2, 2), b = shot.At(10, 2);  // neighbouring 8-pixel cells
  EXPECT_NE(a, b) << "the two cells of the checker differ";
  // Red and blue are full in both cells and green is either 0 or 255. As the two cells differ, one
  // must be magenta and the other white.
  for (auto p : {a, b}) {
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[2], 255);
    EXPECT_TRUE(p[1] == 0 || p[1] == 255);
  }
}

}  // namespace
