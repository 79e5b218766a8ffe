/*
 * Fills the text element that Target() supplies, picking the wording by language code afresh on
 * each RefreshLanguage call.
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
  // The saved language stands in while no manager instance exists, so the text is still filled.
  std::string code = LanguageManager::Instance ? LanguageManager::Instance->CurrentCode() : SaveManager::GetLanguage();
  text->SetText(LanguageManager::TextIn(code, cn, en));
}

}  // namespace game
