/*
 * Gives the type registry the game's own component types. Each Register call ties a component
 * class to a text name and to the class's static Describe function, which the level code uses to
 * list fields and methods by name. The shared types go in first and the level folders' types
 * follow through RegisterLevelTypes. The scene fuzz target runs this after the engine's own
 * registration and before it builds any scene text.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/LevelTypes.h"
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
#include "game/share/screens/SettingSwitch.h"
#include "game/share/ui/LevelButton.h"
#include "game/share/ui/TMPLanguageText.h"
#include "game/share/ui/UILanguageText.h"
#include "game/share/ui/UISpriteFrameAni.h"
#include "game/share/ui/WinAnimation.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  // The flag is set before the first Register call, so a second call returns here and no name is
  // entered twice.
  if (done) return;
  done = true;
  auto& r = engine::TypeRegistry::Get();
  // One line per shared component type; the levels' types are found in their folders.
  engine::TypeRegistry::Get().Register<AudioManager>("AudioManager", &AudioManager::Describe);
  // A new shared component needs its header included above and a line here; the name is a plain
  // string, so the compiler does not check it against the class.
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
  r.Register<SettingSwitch>("SettingSwitch", &SettingSwitch::Describe);
  r.Register<LevelButton>("LevelButton", &LevelButton::Describe);
  r.Register<HomeUIAnimation>("HomeUIAnimation", &HomeUIAnimation::Describe);
  // Called behind the same guard, so calling RegisterGameTypes again does not repeat the levels'
  // types either.
  RegisterLevelTypes();
}

}  // namespace game
