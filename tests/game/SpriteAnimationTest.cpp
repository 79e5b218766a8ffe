/*
 * Checks two picture animations: a looping or one-shot run through given sprites, and a win
 * animation that cuts its own frames from a sheet. Each test builds objects by hand in a test
 * application, steps it frame by frame and watches the image's sprite change. Frames are told
 * apart by pointer, and timing is counted in steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"
#include "game/share/ui/UISpriteFrameAni.h"
#include "game/share/ui/WinAnimation.h"
#include "support/TestApp.h"

namespace {
using engine::SceneObject;
using engine::Sprite;

// Cuts n one-pixel sprites from a single n by 1 white texture of four bytes a pixel. They look
// alike, but each is its own object.
std::vector<std::shared_ptr<Sprite>> MakeFrames(int n) {
  auto texture = engine::Texture::FromPixels(n, 1, std::vector<unsigned char>(n * 4, 255));
  std::vector<std::shared_ptr<Sprite>> frames;
  for (int i = 0; i < n; ++i) frames.push_back(Sprite::Cut(texture, {float(i), 0, 1, 1}, {0.5f, 0.5f}, 100));
  return frames;
}

// Compares pointers, since the pixels are all equal; -1 means the sprite is not one of these
// frames.
int IndexOf(const std::vector<std::shared_ptr<Sprite>>& frames, const std::shared_ptr<Sprite>& s) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] == s) return static_cast<int>(i);
  return -1;
}

struct FrameCase {
  bool loop;
  std::vector<int> expected;  // the sprite shown after each change
  bool enabledAtEnd;
};

class SpriteFrameAniSequence : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SpriteFrameAniSequence, ShowsFramesInOrder) {
  test::TestApp app;
  auto* o = SceneObject::Create("Ani");
  auto* image = o->Add<engine::UIImage>();
  auto frames = MakeFrames(5);
  // The image already shows frame 0, so the first change seen is to frame 1, where the expected
  // lists begin.
  image->sprite = frames[0];
  auto* ani = o->Add<game::UISpriteFrameAni>();
  ani->frames = frames;
  ani->loop = GetParam().loop;
  std::vector<int> seen;
  // Gathers up to two changes more than expected. The one-shot case has only four to give and so
  // runs all 60 frames.
  for (int f = 0; f < 60 && seen.size() < GetParam().expected.size() + 2; ++f) {
    auto before = image->sprite;
    app.Frame();
    if (image->sprite != before) seen.push_back(IndexOf(frames, image->sprite));
  }
  // Trims the extra changes but never pads, so a sequence that stops too early still fails the
  // comparison.
  seen.resize(std::min(seen.size(), GetParam().expected.size()));
  EXPECT_EQ(seen, GetParam().expected);
  app.Frame(30);
  EXPECT_EQ(ani->Enabled(), GetParam().enabledAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteFrameAniSequence,
                         ::testing::Values(FrameCase{true, {1, 2, 3, 4, 0, 1}, true},
                                           FrameCase{false, {1, 2, 3, 4}, false}));

TEST(SpriteFrameAni, ChangesAboutEveryTenthOfASecondAndRestsOnTheLastFrame) {
  test::TestApp app;
  auto* o = SceneObject::Create("Ani");
  auto* image = o->Add<engine::UIImage>();
  auto frames = MakeFrames(5);
  auto* ani = o->Add<game::UISpriteFrameAni>();
  ani->frames = frames;
  ani->loop = false;
  app.Frame();  // first-frame hook: autoPlay
  int changes = 0;
  // The baseline is taken after autoPlay has run, so showing the first frame is not counted as a
  // change.
  auto last = image->sprite;
  for (int f = 0; f < 6 * 6; ++f) {
    app.Frame();
    if (image->sprite != last) ++changes, last = image->sprite;
  }
  // Six frames of 1/60 s gather 0.1 s: 36 frames make at most 6 changes, of which 4 are left.
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(IndexOf(frames, image->sprite), 4);
  EXPECT_FALSE(ani->Enabled());
  // Playing again after the end must both enable the component and go back to frame 0.
  ani->Play();
  EXPECT_TRUE(ani->Enabled());
  EXPECT_EQ(ani->CurrentFrame(), 0);
}

// With no frames there is nothing to show, and a rate of zero must mean standing still. Two
// seconds of frames leave time for a wrong change to appear.
TEST(SpriteFrameAni, EmptyFramesOrZeroRateNeverChangeTheSprite) {
  test::TestApp app;
  auto frames = MakeFrames(3);
  for (bool empty : {true, false}) {
    auto* o = SceneObject::Create("Ani");
    auto* image = o->Add<engine::UIImage>();
    image->sprite = frames[0];
    auto* ani = o->Add<game::UISpriteFrameAni>();
    if (!empty) {
      ani->frames = frames;
      ani->fps = 0;
    }
    app.Frame(120);
    EXPECT_EQ(image->sprite, frames[0]);
    EXPECT_EQ(ani->CurrentFrame(), 0);
  }
}

TEST(WinAnimation, CutsASheetIntoTwelveCellsTopRowFirst) {
  test::TestApp app;
  auto sheet = Sprite::Cut(engine::Texture::FromPixels(400, 300, std::vector<unsigned char>(400 * 300 * 4, 255)),
                           {0, 0, 400, 300}, {0.5f, 0.5f}, 100);
  auto* o = SceneObject::Create("Win");
  auto* anim = o->Get<game::WinAnimation>();
  ASSERT_EQ(anim, nullptr);
  // Fields are set before the creation hook, as a scene file would.
  auto holder = SceneObject::Create("Holder");
  // Adding a component to a hidden object holds back its creation hook, so the sheet can be
  // assigned before the hook cuts it.
  holder->SetShown(false);
  auto* win = holder->Add<game::WinAnimation>();
  win->image_rabbit = sheet;
  win->showImage = o;
  holder->SetShown(true);
  // The 400 by 300 sheet gives 4 columns and 3 rows of 100 by 100 cells. Index 0 has y = 200
  // because the top row is the highest in texture coordinates.
  ASSERT_EQ(win->Frames().size(), 12u);
  engine::Rect first = win->Frames()[0]->GetRect();
  engine::Rect last = win->Frames()[11]->GetRect();
  EXPECT_EQ(first, (engine::Rect{0, 200, 100, 100}));  // top-left (texture y points up)
  EXPECT_EQ(last, (engine::Rect{300, 0, 100, 100}));   // bottom-right
}

TEST(WinAnimation, CallsBackOnceAfterTheFirstPassAndStopsWhenDisabled) {
  test::TestApp app;
  auto sheet = Sprite::Cut(engine::Texture::FromPixels(400, 300, std::vector<unsigned char>(400 * 300 * 4, 255)),
                           {0, 0, 400, 300}, {0.5f, 0.5f}, 100);
  auto* shown = SceneObject::Create("Shown");
  auto* image = shown->Add<engine::UIImage>();
  auto* holder = SceneObject::Create("Holder");
  holder->SetShown(false);
  auto* win = holder->Add<game::WinAnimation>();
  win->image_rabbit = sheet;
  win->showImage = shown;
  holder->SetShown(true);
  int calls = 0;
  int callFrame = -1;
  // Keeps the frame number of the call. One 0.08 s wait is 4.8 frames, rounded up to 5, so twelve
  // waits take about 60 frames.
  win->Play([&] { ++calls, callFrame = static_cast<int>(engine::Time::FrameCount()); });
  int start = static_cast<int>(engine::Time::FrameCount());
  // 200 frames are over three passes, long enough for a callback made on each pass to be noticed.
  app.Frame(200);
  EXPECT_EQ(calls, 1);
  // Twelve intervals of 0.08 s: 0.96 s, 58 frames of 1/60 s (rounded up per wait).
  EXPECT_NEAR(callFrame - start, 60, 4);
  win->SetEnabled(false);
  auto resting = image->sprite;
  app.Frame(30);
  EXPECT_EQ(image->sprite, resting);
  // Enabling alone does not resume the animation; the sprite must stay where it rested.
  win->SetEnabled(true);
  app.Frame(30);
  EXPECT_EQ(image->sprite, resting);
}

TEST(WinAnimation, WithoutASheetCallsBackAtOnce) {
  test::TestApp app;
  auto* win = SceneObject::Create("Holder")->Add<game::WinAnimation>();
  int calls = 0;
  win->Play([&] { ++calls; });
  // No frame has run since Play, so the callback came from inside the call; a caller waiting for
  // it is not left hanging.
  EXPECT_EQ(calls, 1);
}

}  // namespace
