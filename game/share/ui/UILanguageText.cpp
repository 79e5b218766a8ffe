#include "game/share/ui/UILanguageText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRichText.h"

namespace game {

void UILanguageText::Describe(engine::TypeInfo& type) {
  LanguageTextBase::Describe(type);
  type.Method("RefreshLanguage", &UILanguageText::RefreshLanguage);
}

void UILanguageText::OnCreate() {
  // A rich text is not a plain one: it has its own localised component.
  txt = nullptr;
  for (int i = 0; i < Owner()->ComponentCount(); ++i) {
    auto* text = dynamic_cast<engine::UIText*>(Owner()->ComponentAt(i));
    if (text && !dynamic_cast<engine::UIRichText*>(text)) {
      txt = text;
      break;
    }
  }
}

}  // namespace game
