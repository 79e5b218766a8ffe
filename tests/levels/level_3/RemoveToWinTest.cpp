/*
 * Drives level 3 through simulated touches and mouse moves, and checks which stickers lose their
 * image, what sounds play and whether the win is saved. A test opens the level through a local
 * helper, usually lays the eight stickers on a known grid so that hits can be worked out by hand,
 * then starts a trace and sends input frame by frame. Events that come before the trace is created
 * are not meant to count, so the order of setup, trace and input matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/levels/level_3/RemoveToWin.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::SceneObject;
using game::RemoveToWin;
using leveltest::Shown;

constexpr float CentreX = 270, CentreY = 480;  // the canvas centre on the 540 x 960 test screen

// Open must succeed before the other helpers are used: they look stickers up by name and use the
// result without a null check. Stickers are numbered from 1 to 8.
struct Level {
  explicit Level(bool bootGame = true) : app(std::make_unique<test::TestApp>(bootGame)) {}
  std::unique_ptr<test::TestApp> app;
  RemoveToWin* puzzle = nullptr;

  bool Open() {
    puzzle = leveltest::OpenLevel<RemoveToWin>(*app, 3);
    // The helpers and the expected counts assume eight stickers, so a scene with another number
    // fails here and not in some later check.
    return puzzle && puzzle->gameObjects.size() == 8;
  }
  SceneObject* Sticker(int n) { return app->Find("Canvas/Stickers/Sticker_" + std::to_string(n)); }
  engine::UIImage* Image(int n) { return Sticker(n)->Get<engine::UIImage>(); }
  /// Lays sticker n out straight, `size` square, its centre (x, y) from the screen centre.
  void Place(int n, float x, float y, float size) {
    // Any tilt from the scene is removed, so a sticker's edges are simply its centre plus or minus
    // half its size. Callers run a frame after placing and before they send input.
    SceneObject* s = Sticker(n);
    s->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    auto* r = s->Get<engine::UIRect>();
    r->extraSize = {size, size};
    r->SetOffset({x, y});
  }
  /// Lays all eight apart: two rows of four, 80 square, 40 apart.
  void Spread() {
    // Sticker centres fall at x -180, -60, 60 and 180; sticker 6 has (6 - 1) % 4 = 1, so it lies
    // at (-60, 200).
    for (int n = 1; n <= 8; ++n) Place(n, -180 + 120 * ((n - 1) % 4), n <= 4 ? -200 : 200, 80);
    app->Frame();
  }
  // A failed ASSERT leaves only this helper, not the calling test, so callers still check the
  // outcome themselves.
  void TapSticker(int n) {
    float x, y;
    ASSERT_TRUE(app->ScreenCentre(Sticker(n)->Path(), x, y));
    app->Tap(x, y);
  }
  // Counts disabled image components. A sticker hidden with SetShown(false) keeps its image
  // enabled and is not counted.
  int Cleared() {
    int n = 0;
    for (int k = 1; k <= 8; ++k) n += !Image(k)->Enabled();
    return n;
  }
};

TEST(RemoveToWin, ASlideClearsEachPictureTheMomentThePointerReachesIt) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "touch");
    Level level;
    ASSERT_TRUE(level.Open());
    level.Spread();
    leveltest::TraceLog trace;
    engine::Log::Capture log;
    for (float y : {-200.0f, 200.0f}) {
      float x = -255;
      // Takes x and y by reference, so each call sends the pointer's current place. Touch types
      // serve as common names and are mapped to mouse types for the mouse run.
      auto move = [&](InputEvent::Type type) {
        if (mouse)
          level.app->Mouse(type == InputEvent::Type::TouchDown ? InputEvent::Type::MouseDown
                           : type == InputEvent::Type::TouchUp ? InputEvent::Type::MouseUp
                                                               : InputEvent::Type::MouseMove,
                           CentreX + x, CentreY + y);
        else
          level.app->Touch(type, CentreX + x, CentreY + y);
        level.app->Frame();
      };
      move(InputEvent::Type::TouchDown);
      // The x values end in 5 and so never land on a sticker's edge: the first sticker, whose edge
      // is at -220, is still there at -225 and must be gone at -215.
      for (; x < 250; x += 10) {
        move(InputEvent::Type::TouchMove);
        // Sticker k of this row spans [-220 + 120k, -140 + 120k]: cleared once reached.
        int firstOfRow = y < 0 ? 1 : 5;
        for (int k = 0; k < 4; ++k)
          ASSERT_EQ(level.Image(firstOfRow + k)->Enabled(), x < -220 + 120 * k)
              << "at x " << x << ", sticker " << firstOfRow + k;
        ASSERT_EQ(trace.Count("sound", "pop.wav"), level.Cleared()) << "one pop per clear, at x " << x;
      }
      move(InputEvent::Type::TouchUp);
      // After the first row four stickers remain, so only the end of the second row may find the
      // level won.
      EXPECT_EQ(level.puzzle->IsWon(), y > 0);
    }
    EXPECT_EQ(trace.Count("sound", "pop.wav"), 8);
    EXPECT_EQ(trace.Count("sound", "win.wav"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "保存关卡"), 1);
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 3);
    level.app->Seconds(1.1);
    EXPECT_TRUE(Shown(*level.app, "LevelUI/WinPanel"));
  }
}

TEST(RemoveToWin, OverlappingPicturesClearInOneFrameAndTheSecondClearWins) {
  Level level;
  ASSERT_TRUE(level.Open());
  level.Spread();
  for (int n = 1; n <= 6; ++n) level.TapSticker(n);
  ASSERT_EQ(level.Cleared(), 6);
  // Sticker 7 spans x -95 to 55 and sticker 8 spans -55 to 95, and both cover the screen centre,
  // so one tap there hits the two.
  level.Place(7, -20, 0, 150);
  level.Place(8, 20, 10, 150);
  level.app->Frame();
  leveltest::TraceLog trace;
  level.app->Tap(CentreX, CentreY);
  EXPECT_FALSE(level.Image(7)->Enabled());
  EXPECT_FALSE(level.Image(8)->Enabled());
  EXPECT_TRUE(level.puzzle->IsWon());
  auto sounds = trace.Events("sound");
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(trace.Clips("sound"),
            (std::vector<std::string>{"Assets/Audio/pop.wav", "Assets/Audio/pop.wav", "Assets/Audio/win.wav"}));
  EXPECT_EQ(sounds[0]["frame"], sounds[1]["frame"]);
  EXPECT_EQ(sounds[1]["frame"], sounds[2]["frame"]);  // the win comes with the second clear
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 3);
  // A tap after the win must add neither a pop nor a second win sound.
  level.app->Tap(CentreX, CentreY);
  EXPECT_EQ(trace.Count("sound"), 3);
}

TEST(RemoveToWin, APointerOverTheLevelUIClearsNothingBeneathIt) {
  Level level;
  ASSERT_TRUE(level.Open());
  level.Spread();
  float bx, by;
  ASSERT_TRUE(level.app->ScreenCentre("LevelUI/ButtonPanel/BackButton", bx, by));
  // Sticker 1 lies under the back button.
  level.Place(1, bx - CentreX, by - CentreY, 150);
  level.app->Frame();
  leveltest::TraceLog trace;
  float sx, sy;
  ASSERT_TRUE(level.app->ScreenCentre(level.Sticker(2)->Path(), sx, sy));
  // Finger 0 on the back button, finger 1 on sticker 2: only sticker 2 goes.
  level.app->Touch(InputEvent::Type::TouchDown, bx, by, 0);
  level.app->Touch(InputEvent::Type::TouchDown, sx, sy, 1);
  level.app->Frame();
  level.app->Touch(InputEvent::Type::TouchMove, bx + 5, by, 0);
  level.app->Frame();
  // Finger 0 is cancelled, not lifted, so its press on the back button is not completed as a
  // click.
  level.app->Touch(InputEvent::Type::TouchCancel, bx + 5, by, 0);
  level.app->Touch(InputEvent::Type::TouchUp, sx, sy, 1);
  level.app->Frame(2);
  EXPECT_TRUE(level.Image(1)->Enabled());
  EXPECT_FALSE(level.Image(2)->Enabled());
  EXPECT_EQ(trace.Count("sound", "pop.wav"), 1);
  EXPECT_EQ(leveltest::Shown(*level.app, "LevelUI/ButtonPanel"), true);

  // The mouse held on the button clears nothing either.
  level.app->Mouse(InputEvent::Type::MouseMove, bx, by);
  level.app->Mouse(InputEvent::Type::MouseDown, bx, by);
  level.app->Frame(3);
  EXPECT_TRUE(level.Image(1)->Enabled());
  // The count is still the one pop from sticker 2.
  EXPECT_EQ(trace.Count("sound", "pop.wav"), 1);
}

TEST(RemoveToWin, AnInactivePictureCountsAsGoneYetKeepsTheLevelFromBeingWon) {
  Level level;
  ASSERT_TRUE(level.Open());
  level.Spread();
  level.Sticker(1)->SetShown(false);
  leveltest::TraceLog trace;
  for (int n = 1; n <= 8; ++n) {
    float x = CentreX - 180 + 120 * ((n - 1) % 4), y = CentreY + (n <= 4 ? -200 : 200);
    level.app->Tap(x, y);
  }
  // Eight places are tapped but only seven pop, as the hidden sticker 1 does not react.
  EXPECT_EQ(trace.Count("sound", "pop.wav"), 7);
  EXPECT_TRUE(level.Image(1)->Enabled());
  EXPECT_FALSE(level.puzzle->IsWon());
  // Waits as long as the slide test does before it expects the win panel, so a late win would show
  // up here.
  level.app->Seconds(1.1);
  EXPECT_FALSE(Shown(*level.app, "LevelUI/UI_FrameAni"));
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 0);
  // Shown again, it is still counted as gone: the level stays unwinnable.
  level.Sticker(1)->SetShown(true);
  level.app->Tap(CentreX - 180, CentreY - 200);
  EXPECT_TRUE(level.Image(1)->Enabled());
  EXPECT_FALSE(level.puzzle->IsWon());
}

TEST(RemoveToWin, NothingToClearIsNeverWon) {
  // With the list emptied, the images stay enabled and in the finger's path, yet nothing may pop.
  // With the images disabled, all eight already read as cleared before the first touch, and that
  // must not count as a win.
  for (bool emptyList : {false, true}) {
    SCOPED_TRACE(emptyList ? "empty list" : "every image disabled");
    Level level;
    ASSERT_TRUE(level.Open());
    level.Spread();
    if (emptyList)
      level.puzzle->gameObjects.clear();
    else
      for (int n = 1; n <= 8; ++n) level.Image(n)->SetEnabled(false);
    leveltest::TraceLog trace;
    level.app->Touch(InputEvent::Type::TouchDown, CentreX - 255, CentreY - 200);
    level.app->Frame();
    for (float x = -255; x < 250; x += 10) {
      // The finger changes rows once x passes 0, so it crosses the places of stickers 1 and 2,
      // then those of 7 and 8.
      level.app->Touch(InputEvent::Type::TouchMove, CentreX + x, CentreY - 200 + (x > 0 ? 400 : 0));
      level.app->Frame();
    }
    level.app->Touch(InputEvent::Type::TouchUp, CentreX + 250, CentreY + 200);
    level.app->Seconds(1.1);
    EXPECT_FALSE(level.puzzle->IsWon());
    EXPECT_EQ(trace.Count("sound"), 0);
    EXPECT_FALSE(Shown(*level.app, "LevelUI/UI_FrameAni"));
  }
}

TEST(RemoveToWin, FeedbackFollowsTheSettingsWithAndWithoutTheAudioManager) {
  struct Case {
    bool audioManager, sound, vibration;
    int pops, vibrations;
  };
  // Without the manager no pop is heard and vibration follows its own setting alone. With the
  // manager, turning sound off silences the vibration too: compare {true, false, true}, which
  // expects 0 vibrations, with {false, false, true}, which expects 1.
  const Case cases[] = {
      {true, true, true, 1, 1},  {true, false, true, 0, 0},  {true, true, false, 1, 0},
      {false, true, true, 0, 1}, {false, false, true, 0, 1}, {false, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "manager " << c.audioManager << " sound " << c.sound << " vibration "
                                    << c.vibration);
    Level level(c.audioManager);
    ASSERT_TRUE(level.Open());
    // Confirms that the constructor's flag really decides whether the manager exists, which the
    // expected values rest on.
    ASSERT_EQ(static_cast<bool>(game::AudioManager::Instance), c.audioManager);
    game::SaveManager::SetSoundEnabled(c.sound);
    game::SaveManager::SetShakeEnabled(c.vibration);
    level.Spread();
    leveltest::TraceLog trace;
    level.TapSticker(4);
    // The sticker must go in each case: feedback settings do not affect the clearing.
    EXPECT_FALSE(level.Image(4)->Enabled());
    EXPECT_EQ(trace.Count("sound", "pop.wav"), c.pops);
    EXPECT_EQ(trace.Count("vibrate"), c.vibrations);
  }
}

}  // namespace
