/*
 * Keeps the chosen language as a number in memory and as a text code in the preference store. A
 * change goes through SetLanguage, which updates both and then has the visible texts redraw
 * themselves. The first manager persists across scenes and later ones remove their own objects.
 */
#include "game/share/manager/LanguageManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRichText.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/SaveManager.h"

namespace game {
using engine::SceneManager;
using engine::SceneObject;

engine::Ref<LanguageManager> LanguageManager::Instance;

void LanguageManager::Describe(engine::TypeInfo& type) {
  type.Field("currentLanguage", &LanguageManager::currentLanguage)
      .Method("SwitchLanguage", &LanguageManager::SwitchLanguage)
      .Method("RefreshAllTexts", &LanguageManager::RefreshAllTexts);
}

void LanguageManager::OnCreate() {
  if (Instance) {
    SceneObject::Destroy(Owner());
    return;
  }
  Instance = this;
  Owner()->MarkPersistent();
  currentLanguage = SaveManager::GetLanguage() == EnglishLanguage ? 1 : 0;
}

const std::string& LanguageManager::GetText(const std::string& chinese, const std::string& english) const {
  // Returns a reference to one of the arguments, so the result must not outlive the string passed
  // in.
  return currentLanguage == 0 ? chinese : english;
}

void LanguageManager::SwitchLanguage() { SetLanguage(currentLanguage == 0 ? EnglishLanguage : ChineseLanguage); }

void LanguageManager::SetLanguage(const std::string& language) {
  std::string code = language == EnglishLanguage ? EnglishLanguage : ChineseLanguage;
  currentLanguage = code == EnglishLanguage ? 1 : 0;
  // Number and store are both updated before the refresh, so a text that redraws reads the new
  // language from either.
  SaveManager::SetLanguage(code);
  RefreshAllTexts();
}

void LanguageManager::RefreshAllTexts() {
  // Plain texts first, then rich ones; a rich text is also a plain text, so keep them apart.
  std::vector<engine::Ref<SceneObject>> plain, rich;
  // Owners are gathered as Refs before any message goes out; a handler may destroy another text's
  // object, and the test before Broadcast then skips it.
  for (engine::UIText* t : SceneManager::Get().FindAll<engine::UIText>(false))
    (dynamic_cast<engine::UIRichText*>(t) ? rich : plain).emplace_back(t->Owner());
  for (auto* group : {&plain, &rich})
    for (auto& o : *group)
      if (o) o->Broadcast("RefreshLanguage");
}

}  // namespace game
