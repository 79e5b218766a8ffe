#pragma once
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"

namespace game {

class UILanguageText;
class UISpriteFrameAni;

/// The level UI every level scene shares: the button bar, the back, question, hint text and win
/// panels, the win animation, and the win sequence, the one way a level ends.
class LevelUIManager : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);
  /// Set by the level UI of the loaded level; absent once that scene is gone.
  static engine::Ref<LevelUIManager> Instance;

  std::string hintCn;
  std::string hintEn;
  std::shared_ptr<engine::SoundClip> winSound;
  /// Where the level's action is (a UI element or a world object of the level, set by its
  /// scene): the win animation bursts over it, where it is at the win, kept on the playfield
  /// below the bar. Unset: the animation stays where the layout puts it.
  engine::Ref<engine::SceneObject> winSpot;

  engine::Ref<engine::SceneObject> buttonPanel;
  engine::Ref<engine::SceneObject> hintButton;
  engine::Ref<engine::SceneObject> backPanel;
  engine::Ref<engine::SceneObject> qusPanel;
  engine::Ref<engine::SceneObject> hintTextPanel;
  engine::Ref<UILanguageText> hintTextUI;
  engine::Ref<engine::SceneObject> winPanel;
  engine::Ref<engine::UIText> backPanelSkipText;
  engine::Ref<engine::UIText> qusPanelHintText;
  engine::Ref<engine::UIText> qusPanelSkipText;
  engine::Ref<engine::UIText> hintTextPanelHintText;
  engine::Ref<engine::UIText> hintTextPanelTitleText;
  engine::Ref<engine::UIText> winPanelNextText;
  engine::Ref<engine::UIText> winPanelResetText;
  engine::Ref<engine::SceneObject> spriteFrameAniUI;
  engine::Ref<UISpriteFrameAni> spriteFrameAni;

  /// Ends the level: records it as passed, hides the panels, plays the win animation and sound,
  /// and shows the win panel one second after the latest call. No guard of its own.
  void win();

  /// True when a UI element of the level UI lies under the current pointer (the first touch,
  /// else the mouse) / under a screen point.
  static bool IsPointerOverLevelUI();
  static bool IsPointerOverLevelUI(engine::Vec2 screenPosition);

  /// The back key (Android back, Escape): closes the open panel as its close button would,
  /// opens the back panel when none is open, goes home from the win panel.
  void HandleBackKey();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void setHintText();
  void initPanel();
  void OnBtnClick();
  void SetupInputBlockers();
  void EnsurePanelBlocksInput(engine::SceneObject* panel);
  void winAnimation();
  void showWinPanel();
  void PlaceWinAnimation();
  engine::Vec2 _burstHome{0, 0};  // where the layout puts the win animation: over the win panel
  void Bind(const std::string& path, void (LevelUIManager::*handler)());
  engine::SceneObject* Need(engine::SceneObject* parent, const std::string& name);

  void backButtonClick();
  void qusButtonClick();
  void hintButtonClick();
  void backPanelClickClose();
  void qusPanelClickClose();
  void hintTextPanelClickClose();
  void qusPanelClickHint();
  void skipLevelButtonClick();
  void homeButtonClick();
  void nextLevelButtonClick();
  void resetButtonClick();
};

}  // namespace game
