#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class TypeInfo;
}  // namespace engine

namespace game {

/// One on/off row of the settings panel for a setting beyond the panel's first three: its child
/// "OnBtn" shows while the setting is on, "OffBtn" while it is off, and a tap on the one shown
/// turns the setting the other way, stores it at once and applies it (the music starts or
/// stops, the text grows, the motion calms).
class SettingSwitch : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  enum class Setting { Music, Effects, LargeText, ReduceMotion, HoldAssist };
  Setting setting = Setting::Music;

  /// The stored value.
  bool IsOn() const;
  /// Shows the stored value.
  void Refresh();

 protected:
  void OnCreate() override;
  /// Shows the stored value each time the panel opens.
  void OnShown() override { Refresh(); }

 private:
  void Bind(engine::SceneObject* state, bool turnsOn);
  void Turn(bool on);

  engine::Ref<engine::SceneObject> onBtn;
  engine::Ref<engine::SceneObject> offBtn;
};

}  // namespace game
