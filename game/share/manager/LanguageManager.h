#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeInfo;
}

namespace game {

/// Holds the current language, stores a change and tells every shown text to redraw.
class LanguageManager : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);
  static engine::Ref<LanguageManager> Instance;

  static constexpr const char* ChineseLanguage = "zh";
  static constexpr const char* EnglishLanguage = "en";

  /// 0 = Chinese, any other value = English.
  int32_t currentLanguage = 0;

  const std::string& GetText(const std::string& chinese, const std::string& english) const;
  void SwitchLanguage();
  /// "en" exactly means English; anything else is Chinese. Stores it and refreshes every text.
  void SetLanguage(const std::string& language);
  /// Sends "RefreshLanguage" to every shown plain and rich text.
  void RefreshAllTexts();

 protected:
  void OnCreate() override;
};

}  // namespace game
