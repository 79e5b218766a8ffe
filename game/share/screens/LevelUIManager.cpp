/*
 * Runs the UI laid over a level: it swaps the button bar for one panel at a time and takes a
 * finished level from saving its number, through the burst animation, to the win panel. OnCreate
 * looks the scene's objects up by name, then OnFirstFrame hides the panels and ties taps to the
 * handlers. Closing a panel goes through initPanel, which brings the bar back, while win() hides
 * the bar and panels and leaves showWinPanel to a delayed call.
 */
#include "game/share/screens/LevelUIManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventDispatcher.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIRect.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"
#include "game/share/screens/Playfield.h"
#include "game/share/ui/UILanguageText.h"
#include "game/share/ui/UISpriteFrameAni.h"

namespace game {
using engine::Log;
using engine::SceneObject;
using engine::UIText;

engine::Ref<LevelUIManager> LevelUIManager::Instance;

void LevelUIManager::Describe(engine::TypeInfo& type) {
  type.Field("hintCn", &LevelUIManager::hintCn)
      .Field("hintEn", &LevelUIManager::hintEn)
      .Field("winSound", &LevelUIManager::winSound)
      .Field("winSpot", &LevelUIManager::winSpot)
      .Method("win", &LevelUIManager::win)
      .Method("showWinPanel", &LevelUIManager::showWinPanel);
}

// With no parent it returns null and logs nothing, so nested lookups give one message: when
// BackPanel is missing, the searches for its SkipButton and Text stay silent.
SceneObject* LevelUIManager::Need(SceneObject* parent, const std::string& name) {
  SceneObject* child = parent ? parent->FindChild(name) : nullptr;
  // Every level scene provides the whole layout; a gap is reported once and left out.
  if (parent && !child) Log::Error("LevelUIManager cannot find " + name + " under " + parent->Name() + ".");
  return child;
}

void LevelUIManager::OnCreate() {
  Instance = this;
  SceneObject* root = Owner();
  auto textOn = [](SceneObject* o) -> UIText* { return o ? o->Get<UIText>() : nullptr; };

  buttonPanel = Need(root, "ButtonPanel");
  hintButton = Need(buttonPanel.Get(), "HintButton");
  backPanel = Need(root, "BackPanel");
  backPanelSkipText = textOn(Need(Need(backPanel.Get(), "SkipButton"), "Text"));
  qusPanel = Need(root, "QusPanel");
  qusPanelHintText = textOn(Need(Need(qusPanel.Get(), "HintButton"), "Text"));
  qusPanelSkipText = textOn(Need(Need(qusPanel.Get(), "SkipButton"), "Text"));
  spriteFrameAniUI = Need(root, "UI_FrameAni");
  spriteFrameAni = spriteFrameAniUI ? spriteFrameAniUI->Get<UISpriteFrameAni>() : nullptr;
  // Read here, before any win can move the burst, because PlaceWinAnimation and showWinPanel both
  // return it to this offset.
  if (auto* burst = spriteFrameAniUI ? spriteFrameAniUI->Get<engine::UIRect>() : nullptr) _burstHome = burst->Offset();
  winPanel = Need(root, "WinPanel");
  winPanelNextText = textOn(Need(Need(winPanel.Get(), "NextButton"), "Text"));
  winPanelResetText = textOn(Need(Need(winPanel.Get(), "ResetButton"), "Text"));
  hintTextPanel = Need(root, "HintTextPanel");
  SceneObject* bg = Need(hintTextPanel.Get(), "BgImage");
  SceneObject* hintText = Need(bg, "HintText");
  hintTextUI = hintText ? hintText->Get<UILanguageText>() : nullptr;
  hintTextPanelHintText = textOn(hintText);
  hintTextPanelTitleText = textOn(Need(bg, "TitleText"));
  SetupInputBlockers();
}

void LevelUIManager::SetupInputBlockers() {
  for (SceneObject* panel :
       {backPanel.Get(), qusPanel.Get(), hintTextPanel.Get(), winPanel.Get(), spriteFrameAniUI.Get()})
    EnsurePanelBlocksInput(panel);
}

void LevelUIManager::EnsurePanelBlocksInput(SceneObject* panel) {
  if (!panel) return;
  auto* image = panel->Get<engine::UIImage>();
  if (!image) {
    // A panel without a picture gets a clear one: something must be there to take the hit, and a
    // visible colour would paint over the panel. An image already present keeps its colour.
    image = panel->Add<engine::UIImage>();
    image->color = engine::Color::Clear();
  }
  image->hitTest = true;
}

void LevelUIManager::OnFirstFrame() {
  initPanel();
  // Set here and not in initPanel: once qusPanelClickHint has revealed the button, closing a panel
  // must not hide it again.
  if (hintButton) hintButton->SetShown(false);
  setHintText();
  Bind("ButtonPanel/BackButton", &LevelUIManager::backButtonClick);
  Bind("ButtonPanel/QusButton", &LevelUIManager::qusButtonClick);
  Bind("ButtonPanel/HintButton", &LevelUIManager::hintButtonClick);
  Bind("BackPanel/CloseButton", &LevelUIManager::backPanelClickClose);
  Bind("BackPanel/HomeButton", &LevelUIManager::homeButtonClick);
  Bind("BackPanel/SkipButton", &LevelUIManager::skipLevelButtonClick);
  Bind("QusPanel/CloseButton", &LevelUIManager::qusPanelClickClose);
  Bind("QusPanel/HintButton", &LevelUIManager::qusPanelClickHint);
  Bind("QusPanel/SkipButton", &LevelUIManager::skipLevelButtonClick);
  Bind("HintTextPanel/BgImage/CloseButton", &LevelUIManager::hintTextPanelClickClose);
  Bind("WinPanel/HomeButton", &LevelUIManager::homeButtonClick);
  Bind("WinPanel/NextButton", &LevelUIManager::nextLevelButtonClick);
  Bind("WinPanel/ResetButton", &LevelUIManager::resetButtonClick);
}

// Each branch calls the same handler as the matching button, so the key also gives the click
// sound.
void LevelUIManager::HandleBackKey() {
  auto shown = [](const engine::Ref<SceneObject>& o) { return o && o->IsShown(); };
  if (shown(winPanel))
    homeButtonClick();
  else if (shown(backPanel))
    backPanelClickClose();
  else if (shown(qusPanel))
    qusPanelClickClose();
  else if (shown(hintTextPanel))
    hintTextPanelClickClose();
  else if (shown(buttonPanel))
    backButtonClick();
  // During the win animation nothing is open to close and nothing may be opened.
}

void LevelUIManager::Bind(const std::string& path, void (LevelUIManager::*handler)()) {
  SceneObject* o = Owner()->FindPath(path);
  auto* button = o ? o->Get<engine::UIButton>() : nullptr;
  if (!button) {
    Log::Error("LevelUIManager cannot find the button " + path + ".");
    return;
  }
  // The handler holds a reference that is tested on every tap, not a bare this, so a tap after the
  // manager is gone does nothing.
  engine::Ref<LevelUIManager> self(this);
  button->onTap.Add([self, handler] {
    if (self) (self.Get()->*handler)();
  });
}

void LevelUIManager::setHintText() {
  if (!hintTextUI) return;
  hintTextUI->cn = hintCn;
  hintTextUI->en = hintEn;
  hintTextUI->RefreshLanguage();
}

// Goes back to the bar alone. A win panel still waiting on its delay is cancelled, or it would
// open over the bar after the reset. The hint button is left as it is.
void LevelUIManager::initPanel() {
  CancelCall("showWinPanel");
  auto show = [](engine::Ref<SceneObject>& o, bool on) {
    if (o) o->SetShown(on);
  };
  show(buttonPanel, true);
  show(backPanel, false);
  show(qusPanel, false);
  show(hintTextPanel, false);
  show(winPanel, false);
  show(spriteFrameAniUI, false);
}

void LevelUIManager::OnBtnClick() { CallService(AudioManager::Instance, &AudioManager::PlayUIClick); }

void LevelUIManager::backButtonClick() {
  OnBtnClick();
  if (buttonPanel) buttonPanel->SetShown(false);
  if (backPanel) backPanel->SetShown(true);
}

void LevelUIManager::qusButtonClick() {
  OnBtnClick();
  if (buttonPanel) buttonPanel->SetShown(false);
  if (qusPanel) qusPanel->SetShown(true);
}

void LevelUIManager::hintButtonClick() {
  OnBtnClick();
  if (buttonPanel) buttonPanel->SetShown(false);
  if (hintTextPanel) hintTextPanel->SetShown(true);
}

void LevelUIManager::backPanelClickClose() {
  OnBtnClick();
  initPanel();
}

void LevelUIManager::qusPanelClickClose() {
  OnBtnClick();
  initPanel();
}

void LevelUIManager::hintTextPanelClickClose() {
  OnBtnClick();
  initPanel();
}

// The hint button sits inside the bar, which stays hidden here; it comes into view when closing
// the hint text runs initPanel.
void LevelUIManager::qusPanelClickHint() {
  OnBtnClick();
  if (qusPanel) qusPanel->SetShown(false);
  if (hintButton) hintButton->SetShown(true);
  if (hintTextPanel) hintTextPanel->SetShown(true);
}

// Skipping takes the same path as any other win: the level is saved as passed and the win sequence
// plays.
void LevelUIManager::skipLevelButtonClick() {
  OnBtnClick();
  Log::Info("点击跳过");
  win();
}

void LevelUIManager::homeButtonClick() {
  OnBtnClick();
  SceneLoader::LoadHomeScene();
}

void LevelUIManager::nextLevelButtonClick() {
  OnBtnClick();
  SceneLoader::LoadNextLevel(Owner());
}

void LevelUIManager::resetButtonClick() {
  OnBtnClick();
  SceneLoader::ReloadCurrentLevel(Owner());
}

// Saves before the animation starts, so the progress does not depend on the player staying until
// the win panel appears.
void LevelUIManager::win() {
  int32_t level = SceneLoader::GetLevelNumber(Owner()->GetScene());
  SaveManager::SavePassedLevelIfGreater(level);
  Log::Info(std::to_string(level));
  winAnimation();
}

void LevelUIManager::winAnimation() {
  for (auto* o : {&buttonPanel, &backPanel, &qusPanel, &hintTextPanel, &winPanel})
    if (*o) (*o)->SetShown(false);
  PlaceWinAnimation();
  if (spriteFrameAniUI) spriteFrameAniUI->SetShown(true);
  if (spriteFrameAni) spriteFrameAni->Play();
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, winSound);
  // Restarts the delay instead of queuing a second one: wins at 0 s and 0.4 s bring the panel up
  // once, at 1.4 s.
  CancelCall("showWinPanel");
  CallLater("showWinPanel", 1.0f);
}

// Moves the burst's centre onto winSpot, then back by as little as keeps it in the reachable area.
// On one axis, a box from 100 to 300 has its centre at 200; a spot at 50 moves it to -50 to 150,
// an area starting at 0 adds 50, and the total shift is -150 + 50 = -100.
void LevelUIManager::PlaceWinAnimation() {
  auto* rect = spriteFrameAniUI ? spriteFrameAniUI->Get<engine::UIRect>() : nullptr;
  SceneObject* spot = winSpot.Get();
  if (!rect || !spot) return;
  // The reset and the immediate layout come first so that the rectangle measured below belongs to
  // the home offset, not to where an earlier win left the burst.
  rect->SetOffset(_burstHome);
  engine::UIRect::LayoutNow(rect);
  engine::Vec2 at;
  if (auto* spotRect = spot->Get<engine::UIRect>()) {
    engine::Rect r = spotRect->ScreenRect(spotRect->PointerCamera());
    at = {r.x + r.width / 2, r.y + r.height / 2};
  } else if (engine::Camera* camera = engine::Camera::Main()) {
    // A world object is aimed at by the centre of its collider's bounds, since its origin may lie
    // elsewhere; without a collider the origin is used.
    auto* collider = spot->Get<engine::Collider>();
    engine::Vec3 s = camera->WorldToScreen(collider ? collider->Bounds().center : spot->GetTransform().Position());
    at = {s.x, s.y};
  } else {
    return;
  }
  engine::Rect box = rect->ScreenRect(rect->PointerCamera());
  engine::Vec2 centre(box.x + box.width / 2, box.y + box.height / 2);
  box.x += at.x - centre.x;
  box.y += at.y - centre.y;
  engine::Vec2 shift = at - centre + Playfield::ShiftInto(box, Playfield::Reachable());
  Playfield::MoveOnScreen(*rect, shift);
}

void LevelUIManager::showWinPanel() {
  for (auto* o : {&buttonPanel, &backPanel, &qusPanel, &hintTextPanel})
    if (*o) (*o)->SetShown(false);
  if (winPanel) winPanel->SetShown(true);
  // The burst leaves the level's spot to crown the panel's banner, where the layout puts it.
  if (auto* burst = spriteFrameAniUI ? spriteFrameAniUI->Get<engine::UIRect>() : nullptr) {
    // A burst that stayed at its home is not animated again; only one that PlaceWinAnimation moved
    // goes back and plays Appear.
    if (winSpot && burst->Offset() != _burstHome) {
      burst->SetOffset(_burstHome);
      if (auto* motion = spriteFrameAniUI->Get<engine::UIMotion>()) motion->Play(engine::MotionKind::Appear);
    }
  }
}

bool LevelUIManager::IsPointerOverLevelUI() {
  engine::Vec2 position =
      !engine::Input::Touches().empty() ? engine::Input::Touches().front().position : engine::Input::MousePosition();
  return IsPointerOverLevelUI(position);
}

// Goes through the whole hit list, not just the topmost entry, so level UI lying beneath another
// element still counts. Hits outside this UI's root are passed over. Without an instance or a
// dispatcher the answer is false.
bool LevelUIManager::IsPointerOverLevelUI(engine::Vec2 screenPosition) {
  engine::UIEventDispatcher* dispatcher = engine::UIEventDispatcher::Current();
  if (!Instance || !dispatcher) return false;
  std::vector<engine::UIEventDispatcher::Hit> hits;
  dispatcher->HitTestAll(screenPosition, hits);
  SceneObject* root = Instance->Owner();
  for (auto& hit : hits)
    if (hit.object && hit.object->IsChildOf(root)) return true;
  return false;
}

}  // namespace game
