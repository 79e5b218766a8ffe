#include "game/share/ui/LevelButton.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/AssetShelf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIRichText.h"
#include "engine/ui/UIText.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/SceneLoader.h"

namespace game {
using engine::Log;
using engine::SceneObject;

namespace {
// The number goes on a plain text; a rich text is another kind of element.
engine::UIText* FirstPlainText(const SceneObject& root) {
  std::vector<engine::UIText*> texts;
  root.CollectInTree(texts, true);
  for (engine::UIText* text : texts)
    if (!dynamic_cast<engine::UIRichText*>(text)) return text;
  return nullptr;
}
}  // namespace

void LevelButton::Describe(engine::TypeInfo& type) {
  // Everything is found in the copy itself; the scene sets no field.
  type.Method("OnClick", &LevelButton::OnClick);
}

SceneObject* LevelButton::FindPart(const char* name) const {
  SceneObject* part = Owner()->FindChild(name);
  // A broken template shows up once per copy; the button still works without the part.
  if (!part) Log::Error(std::string("LevelButton cannot find ") + name + " under " + Owner()->Name() + ".");
  return part;
}

void LevelButton::OnCreate() {
  button = Get<engine::UIButton>();
  levelText = FirstPlainText(*Owner());
  levelImage = FindPart("LevelImage");
  levelGrayImage = FindPart("LevelImage_gray");
  lockedIcon = FindPart("LockedIcon");
  passIcon = FindPart("PassIcon");
  nextMark = Owner()->FindChild("NextMark");  // optional: a template may mark nothing
  if (!button) Log::Error("LevelButton cannot find a UI button on " + Owner()->Name() + ".");
  if (!levelText) Log::Error("LevelButton cannot find a text on or under " + Owner()->Name() + ".");
}

void LevelButton::InitLevelButton(int32_t level, bool isPassed, bool unlocked) {
  levelIndex = level;
  isUnlocked = unlocked;
  if (levelText) levelText->SetText(std::to_string(level));
  if (button) {
    button->onTap.RemoveAdded();
    button->onTap.Add([this] { OnClick(); }, this, "OnClick");
  }
  if (auto logo = LoadLevelLogo(level)) {
    // Both logos get the same picture; the grey one is grey by its own image settings.
    for (SceneObject* part : {levelImage.Get(), levelGrayImage.Get()})
      if (auto* image = part ? part->Get<engine::UIImage>() : nullptr) image->sprite = logo;
  }
  RefreshState(isPassed, isUnlocked);
}

std::shared_ptr<engine::Sprite> LevelButton::LoadLevelLogo(int32_t level) const {
  return engine::AssetShelf::LoadSprite(std::string(LevelLogoResourcesPath) + "Lv" + std::to_string(level));
}

void LevelButton::RefreshState(bool isPassed, bool unlocked) {
  if (levelImage) levelImage->SetShown(unlocked);
  if (levelGrayImage) levelGrayImage->SetShown(!unlocked);
  if (lockedIcon) lockedIcon->SetShown(!unlocked);
  if (passIcon) passIcon->SetShown(isPassed);
  if (nextMark) nextMark->SetShown(unlocked && !isPassed);
}

void LevelButton::OnClick() {
  if (!isUnlocked) {
    if (auto* motion = Get<engine::UIMotion>()) motion->Play(engine::MotionKind::Shake);
    return;
  }
  CallService(AudioManager::Instance, &AudioManager::PlayUIClick);
  Log::Info("Enter level: " + std::to_string(levelIndex));
  // Every tap asks again: a second tap before the switch starts a second load.
  SceneLoader::LoadLevel(levelIndex);
}

}  // namespace game
