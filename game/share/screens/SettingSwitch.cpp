/*
 * Shows one stored setting as a pair of buttons and flips it on a tap. OnCreate finds the pair and
 * binds both, and a tap runs Turn, which saves the new value, applies it at once for the settings
 * that need it, and calls Refresh. The component keeps no copy of the value: IsOn reads it from
 * SaveManager on every call.
 */
#include "game/share/screens/SettingSwitch.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIButton.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/DisplaySettings.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/screens/HomeManager.h"

namespace game {

void SettingSwitch::Describe(engine::TypeInfo& type) {
  type.EnumField("setting", &SettingSwitch::setting,
                 {{"Music", Setting::Music},
                  {"Effects", Setting::Effects},
                  {"LargeText", Setting::LargeText},
                  {"ReduceMotion", Setting::ReduceMotion},
                  {"HoldAssist", Setting::HoldAssist}});
}

bool SettingSwitch::IsOn() const {
  switch (setting) {
    case Setting::Music:
      return SaveManager::IsMusicEnabled();
    case Setting::Effects:
      return SaveManager::IsEffectsEnabled();
    case Setting::LargeText:
      return SaveManager::IsLargeText();
    case Setting::ReduceMotion:
      return SaveManager::IsMotionReduced();
    case Setting::HoldAssist:
      return SaveManager::IsHoldAssistEnabled();
  }
  // Reached only when setting holds a value no case names; the switch then shows as off.
  return false;
}

void SettingSwitch::OnCreate() {
  onBtn = Owner()->FindChild("OnBtn");
  offBtn = Owner()->FindChild("OffBtn");
  if (!onBtn || !offBtn) {
    engine::Log::Error("SettingSwitch cannot find OnBtn and OffBtn under " + Owner()->Path() + ".");
    return;
  }
  // Each button stands for the current state, so tapping it asks for the opposite: with music on,
  // OnBtn shows, its tap runs Turn(false), and Refresh swaps in OffBtn.
  Bind(onBtn.Get(), false);
  Bind(offBtn.Get(), true);
  Refresh();
}

void SettingSwitch::Bind(engine::SceneObject* state, bool turnsOn) {
  auto* button = state->Get<engine::UIButton>();
  if (!button) return;
  // Earlier handlers go first, so that binding again does not make one tap run Turn twice.
  button->onTap.RemoveAdded();
  engine::Ref<SettingSwitch> self(this);
  button->onTap.Add(
      [self, turnsOn] {
        if (self) self->Turn(turnsOn);
      },
      this, turnsOn ? "TurnOn" : "TurnOff");
}

void SettingSwitch::Refresh() {
  const bool on = IsOn();
  if (onBtn) onBtn->SetShown(on);
  if (offBtn) offBtn->SetShown(!on);
}

void SettingSwitch::Turn(bool on) {
  // The click first, as on the other switches: the tap that turns the effects off still clicks.
  CallService(AudioManager::Instance, &AudioManager::PlayUIClick);
  switch (setting) {
    case Setting::Music:
      SaveManager::SetMusicEnabled(on);
      // Follows the save, so that the home manager decides with the new music setting.
      CallService(HomeManager::Instance, &HomeManager::RefreshBgMusicState);
      break;
    case Setting::Effects:
      SaveManager::SetEffectsEnabled(on);
      break;
    case Setting::LargeText:
      SaveManager::SetLargeText(on);
      DisplaySettings::Apply();
      break;
    case Setting::ReduceMotion:
      SaveManager::SetMotionReduced(on);
      DisplaySettings::Apply();
      break;
    case Setting::HoldAssist:
      SaveManager::SetHoldAssistEnabled(on);
      break;
  }
  Refresh();
}

}  // namespace game
