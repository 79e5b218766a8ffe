/*
 * Registers the base's two string fields and the RefreshLanguage method for this type.
 */
#include "game/share/ui/TMPLanguageText.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void TMPLanguageText::Describe(engine::TypeInfo& type) {
  LanguageTextBase::Describe(type);
  type.Method("RefreshLanguage", &TMPLanguageText::RefreshLanguage);
}

}  // namespace game
