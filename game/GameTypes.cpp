/*
 * Enters the game's component types in the engine's type registry, each under a name and with the
 * Describe function that lists its fields. RegisterGameTypes does all of it in one explicit call,
 * and repeated calls return at once. It has to run before anything looks these types up by name;
 * the scene reader's fuzz target, for one, calls it after RegisterEngineTypes and before it builds
 * a scene.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/level_1/ClickToWin.h"
#include "game/levels/level_10/PokerToWin.h"
#include "game/levels/level_11/SpreadToWin.h"
#include "game/levels/level_12/RepeatToWin.h"
#include "game/levels/level_13/SlideToWin.h"
#include "game/levels/level_14/ToggleToWin.h"
#include "game/levels/level_15/PipeToWin.h"
#include "game/levels/level_16/RugToWin.h"
#include "game/levels/level_17/BalanceToWin.h"
#include "game/levels/level_18/StackToWin.h"
#include "game/levels/level_19/CountToWin.h"
#include "game/levels/level_2/RotateToWin.h"
#include "game/levels/level_20/SpotToWin.h"
#include "game/levels/level_3/RemoveToWin.h"
#include "game/levels/level_4/CleanToWin.h"
#include "game/levels/level_5/LockToWin.h"
#include "game/levels/level_6/BalloonToWin.h"
#include "game/levels/level_7/LongPressToWin.h"
#include "game/levels/level_8/RecoverToWin.h"
#include "game/levels/level_9/MoveToWin.h"
#include "game/share/core/PersistentEventSystem.h"
#include "game/share/manager/AdsManager.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/GameManager.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/LevelManager.h"
#include "game/share/screens/BackKey.h"
#include "game/share/screens/HomeManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/MainMenuManager.h"
#include "game/share/ui/LevelButton.h"
#include "game/share/ui/TMPLanguageText.h"
#include "game/share/ui/UILanguageText.h"
#include "game/share/ui/UISpriteFrameAni.h"
#include "game/share/ui/WinAnimation.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work begins, so a nested call would return too. The flag is a plain bool with
  // no lock, so calls are expected from one thread.
  done = true;
  // The reference matters: plain auto would make a copy, and the entries below would not reach the
  // shared registry.
  auto& r = engine::TypeRegistry::Get();
  // One line per game component type.
  engine::TypeRegistry::Get().Register<AudioManager>("AudioManager", &AudioManager::Describe);
  // The template argument, the string and the Describe function must name the same class, and the
  // compiler does not check the string. Renaming a class in C++ leaves its registered name as it
  // was.
  r.Register<GameManager>("GameManager", &GameManager::Describe);
  r.Register<AdsManager>("AdsManager", &AdsManager::Describe);
  r.Register<LevelManager>("LevelManager", &LevelManager::Describe);
  r.Register<BackKey>("BackKey", &BackKey::Describe);
  r.Register<PersistentEventSystem>("PersistentEventSystem", &PersistentEventSystem::Describe);
  r.Register<LanguageManager>("LanguageManager", &LanguageManager::Describe);
  r.Register<UILanguageText>("UILanguageText", &UILanguageText::Describe);
  r.Register<TMPLanguageText>("TMPLanguageText", &TMPLanguageText::Describe);
  r.Register<UISpriteFrameAni>("UISpriteFrameAni", &UISpriteFrameAni::Describe);
  r.Register<WinAnimation>("WinAnimation", &WinAnimation::Describe);
  r.Register<LevelUIManager>("LevelUIManager", &LevelUIManager::Describe);
  r.Register<HomeManager>("HomeManager", &HomeManager::Describe);
  r.Register<LevelButton>("LevelButton", &LevelButton::Describe);
  // From here the level types follow in level order, 1 to 20, with HomeUIAnimation as the one
  // exception. Naming each Describe here also makes the linker keep that class's code, which
  // self-registering objects in a static library would not ensure.
  r.Register<ClickToWin>("ClickToWin", &ClickToWin::Describe);
  r.Register<HomeUIAnimation>("HomeUIAnimation", &HomeUIAnimation::Describe);
  r.Register<RotateToWin>("RotateToWin", &RotateToWin::Describe);
  r.Register<RemoveToWin>("RemoveToWin", &RemoveToWin::Describe);
  r.Register<CleanToWin>("CleanToWin", &CleanToWin::Describe);
  r.Register<LockToWin>("LockToWin", &LockToWin::Describe);
  r.Register<BalloonToWin>("BalloonToWin", &BalloonToWin::Describe);
  r.Register<LongPressToWin>("LongPressToWin", &LongPressToWin::Describe);
  r.Register<RecoverToWin>("RecoverToWin", &RecoverToWin::Describe);
  r.Register<MoveToWin>("MoveToWin", &MoveToWin::Describe);
  r.Register<PokerToWin>("PokerToWin", &PokerToWin::Describe);
  r.Register<SpreadToWin>("SpreadToWin", &SpreadToWin::Describe);
  r.Register<RepeatToWin>("RepeatToWin", &RepeatToWin::Describe);
  r.Register<SlideToWin>("SlideToWin", &SlideToWin::Describe);
  r.Register<ToggleToWin>("ToggleToWin", &ToggleToWin::Describe);
  r.Register<PipeToWin>("PipeToWin", &PipeToWin::Describe);
  r.Register<RugToWin>("RugToWin", &RugToWin::Describe);
  r.Register<BalanceToWin>("BalanceToWin", &BalanceToWin::Describe);
  r.Register<StackToWin>("StackToWin", &StackToWin::Describe);
  r.Register<CountToWin>("CountToWin", &CountToWin::Describe);
  r.Register<SpotToWin>("SpotToWin", &SpotToWin::Describe);
}

}  // namespace game
