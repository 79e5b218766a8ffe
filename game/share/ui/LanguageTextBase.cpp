/*
 * Writes the Chinese or English string to the element that Target() returns, and does nothing
 * without one.
 */
#include "game/share/ui/LanguageTextBase.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/SaveManager.h"

namespace game {

void LanguageTextBase::Describe(engine::TypeInfo& type) {
  type.Field("cn", &LanguageTextBase::cn).Field("en", &LanguageTextBase::en);
}

void LanguageTextBase::RefreshLanguage() {
  engine::UIText* text = Target();
  if (!text) return;
  // With a LanguageManager, any index other than 0 means English; without one, the stored language
  // decides.
  bool english = LanguageManager::Instance ? LanguageManager::Instance->currentLanguage != 0
                                           : SaveManager::GetLanguage() == LanguageManager::EnglishLanguage;
  text->SetText(english ? en : cn);
}

}  // namespace game
