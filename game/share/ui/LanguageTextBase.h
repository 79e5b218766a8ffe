#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TypeInfo;
class UIText;
}  // namespace engine

namespace game {

/// Shows its text in the current language on a text element of its own object, when it becomes
/// visible and on every "RefreshLanguage" message: `cn` in Chinese, `en` in English, and the
/// translation of `en` in the other languages (LanguageManager::TextIn). The two localised text
/// types differ only in the text element they drive.
class LanguageTextBase : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::string cn;
  std::string en;

  void RefreshLanguage();

 protected:
  void OnShown() override { RefreshLanguage(); }
  /// The text element to fill, or nullptr.
  virtual engine::UIText* Target() const = 0;
};

}  // namespace game
