/*
 * Hands the base class the plain text found at creation; when there is none, Target() returns
 * nullptr and nothing is written.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"
#include "game/share/ui/LanguageTextBase.h"

namespace game {

/// A localised plain UI text.
class UILanguageText : public LanguageTextBase {
 public:
  static void Describe(engine::TypeInfo& type);
  engine::Ref<engine::UIText> txt;

 protected:
  void OnCreate() override;
  engine::UIText* Target() const override { return txt.Get(); }
};

}  // namespace game
