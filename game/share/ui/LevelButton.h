#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class TypeInfo;
class UIButton;
class UIText;
}  // namespace engine

namespace game {

/// One level in the home screen's list: the level number, the logo (grey with a lock while the
/// level cannot be opened), the passed mark, and a tap that opens the level when it is unlocked.
/// The list copies the template once per level and initialises each copy once.
class LevelButton : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  /// Folder of the level logos on the asset shelf; a logo is "Lv" and the level number.
  static constexpr const char* LevelLogoResourcesPath = "LogoList/";

  engine::Ref<engine::SceneObject> levelImage;
  engine::Ref<engine::SceneObject> levelGrayImage;
  engine::Ref<engine::SceneObject> lockedIcon;
  engine::Ref<engine::SceneObject> passIcon;
  /// Child "NextMark", when the template has one: shown on the next level to play (open, not
  /// yet passed).
  engine::Ref<engine::SceneObject> nextMark;
  engine::Ref<engine::UIText> levelText;
  engine::Ref<engine::UIButton> button;

  /// Shows `level` in the given state and binds the tap; calling it again replaces the binding,
  /// so one tap still gives one reaction.
  void InitLevelButton(int32_t level, bool isPassed, bool unlocked);
  /// The tap: opens the level when it is unlocked; otherwise it only shakes the tile (a drawn
  /// motion), with no sound and no log.
  void OnClick();

  bool IsUnlocked() const { return isUnlocked; }
  int32_t LevelIndex() const { return levelIndex; }

 protected:
  void OnCreate() override;

 private:
  void RefreshState(bool isPassed, bool unlocked);
  std::shared_ptr<engine::Sprite> LoadLevelLogo(int32_t level) const;
  engine::SceneObject* FindPart(const char* name) const;

  bool isUnlocked = false;
  int32_t levelIndex = 0;
};

}  // namespace game
