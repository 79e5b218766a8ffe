#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The languages the player's device asks for, most wanted first, as locale tags ("ja_JP",
/// "pt-BR", "zh_TW"). The application sets them at boot from the backend (or from the run's
/// configuration); headless runs have none unless the configuration gives some.
class DeviceLanguages {
 public:
  DeviceLanguages() = delete;

  static const std::vector<std::string>& Preferred();
  static void Set(std::vector<std::string> tags);

  /// The locales a POSIX desktop names in its environment, in gettext's order: the list in
  /// LANGUAGE, then the locale messages are shown in (LC_ALL, else LC_MESSAGES, else LANG).
  /// LANGUAGE counts only when that locale is set and is not "C" or "POSIX", as for gettext.
  /// Encodings and modifiers ("ja_JP.UTF-8@x") are cut off. `lookup` reads one variable
  /// (nullptr when it is not set).
  static std::vector<std::string> FromEnvironment(const std::function<const char*(const char*)>& lookup);
};

}  // namespace engine
