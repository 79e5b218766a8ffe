/*
 * Boots the app anew for each case and drives it frame by frame to check the title screen and the
 * event dispatcher that outlives it. Objects are looked up by their scene path, then read or
 * tapped as a player would see them. Preferences, the scene manager and the persistent event
 * system are reached through shared access points, so what a test stores there must be in place
 * before the frame that reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventDispatcher.h"
#include "game/share/core/PersistentEventSystem.h"
#include "game/share/screens/MainMenuManager.h"
#include "support/TestApp.h"

namespace {
using engine::SceneManager;
using engine::SceneObject;

struct LanguageCase {
  const char* stored;  // nullptr: nothing stored
  bool chineseShown;
};

class TitlePicture : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(TitlePicture, FollowsTheStoredLanguage) {
  engine::Preferences::Shared().OpenInMemory();
  // The title scene reads the language in its first frame: store it before booting.
  test::TestApp app(true);
  // A null case skips the write, so the title has to choose its picture with no language stored.
  if (GetParam().stored) engine::Preferences::Shared().SetText("Language", GetParam().stored);
  app.Frame(2);
  // Both pictures are checked, so a title showing both or neither fails.
  EXPECT_EQ(app.Find("Canvas/TitleImage_cn")->IsShown(), GetParam().chineseShown);
  EXPECT_EQ(app.Find("Canvas/TitleImage_en")->IsShown(), !GetParam().chineseShown);
}

// The code must match exactly: "en" gives the English picture, but "EN" counts as unknown and,
// like "eo" or nothing stored, falls back to the Chinese one. "ja" and "fr" share the English
// picture.
INSTANTIATE_TEST_SUITE_P(Title, TitlePicture,
                         ::testing::Values(LanguageCase{nullptr, true}, LanguageCase{"zh", true},
                                           LanguageCase{"en", false}, LanguageCase{"EN", true},
                                           LanguageCase{"ja", false}, LanguageCase{"fr", false},
                                           LanguageCase{"eo", true}));

TEST(Title, TheStartButtonPulsesToItsMaximumAndBack) {
  test::TestApp app(true);
  app.Frame(1);  // first-frame hooks start the pulse in the first frame
  SceneObject* button = app.Find("Canvas/StartButton");
  auto* title = app.Find("Canvas")->Get<game::HomeUIAnimation>();
  float start = button->GetTransform().LocalScale().x;
  app.Seconds(0.5);
  EXPECT_NEAR(button->GetTransform().LocalScale().x, title->buttonScaleMax, 0.02f);
  app.Seconds(0.5);
  EXPECT_NEAR(button->GetTransform().LocalScale().x, start, 0.02f);
  // One pulse lasts a second, half up and half down. Ten whole pulses and a quarter end midway
  // between the two scales, where the scale moves fast, hence the wider tolerance.
  app.Seconds(10.25);
  EXPECT_NEAR(button->GetTransform().LocalScale().x, (start + title->buttonScaleMax) / 2, 0.1f);
}

TEST(Title, BindingTwiceLeavesOneListenerAndATapGoesHome) {
  test::TestApp app(true);
  app.Frame(2);
  auto* title = app.Find("Canvas")->Get<game::HomeUIAnimation>();
  title->BindStartButton();
  title->BindStartButton();
  // Binding again must replace the listener, or one tap would run the handler several times.
  EXPECT_EQ(title->startButtonComponent->onTap.Count(), 1);
  float x, y;
  ASSERT_TRUE(app.ScreenCentre("Canvas/StartButton", x, y));
  app.Tap(x, y);
  ASSERT_TRUE(app.FramesUntil([] { return SceneManager::Get().CurrentScene()->Name() == "HomeScene"; }, 5));
  // A count of one shows that the title was unloaded, not left beneath the home scene.
  EXPECT_EQ(SceneManager::Get().LoadedSceneCount(), 1);
}

TEST(Title, ExactlyOneDispatcherAfterEverySwitchAndItKeepsWorking) {
  test::TestApp app(true);
  app.Frame(2);
  // Home comes twice, so returning to a scene already visited is covered too.
  for (const char* scene :
       {"Assets/Scenes/HomeScene.scene", "Assets/Scenes/Levels/Level_1.scene", "Assets/Scenes/HomeScene.scene"}) {
    ASSERT_TRUE(app.GoTo(scene));
    EXPECT_EQ(SceneManager::Get().FindAll<engine::UIEventDispatcher>(true).size(), 1u) << scene;
    EXPECT_TRUE(engine::UIEventDispatcher::Current());
  }
  // The one left serves the level's buttons.
  ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_1.scene"));
  app.Frame();
  float x, y;
  ASSERT_TRUE(app.ScreenCentre("LevelUI/ButtonPanel/BackButton", x, y));
  app.Tap(x, y);
  EXPECT_TRUE(app.Find("LevelUI/BackPanel")->IsShown());
}

TEST(Title, ASecondPersistentEventSystemRemovesItsOwnObject) {
  test::TestApp app(true);
  app.Frame(2);
  engine::Ref<game::PersistentEventSystem> first = game::PersistentEventSystem::Instance;
  ASSERT_TRUE(first);
  SceneObject* extra = SceneObject::Create("ExtraEventSystem");
  extra->Add<engine::UIEventDispatcher>();
  extra->Add<game::PersistentEventSystem>();
  // The Ref turns false once its object is destroyed, which the raw pointer could not show.
  engine::Ref<SceneObject> ref(extra);
  app.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(game::PersistentEventSystem::Instance.Get(), first.Get());
}

}  // namespace
