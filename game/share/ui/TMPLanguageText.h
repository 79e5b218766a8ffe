/*
 * Looks up the rich text on its own object at creation and hands it to the base class, which fills
 * it with the chosen string.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UIRichText.h"
#include "game/share/ui/LanguageTextBase.h"

namespace game {

/// A localised rich UI text.
class TMPLanguageText : public LanguageTextBase {
 public:
  static void Describe(engine::TypeInfo& type);
  engine::Ref<engine::UIRichText> tmp;

 protected:
  void OnCreate() override { tmp = Get<engine::UIRichText>(); }
  engine::UIText* Target() const override { return tmp.Get(); }
};

}  // namespace game
