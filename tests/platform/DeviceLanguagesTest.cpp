/*
 * Runs the language lookup on made-up environments, so the results do not depend on the machine's
 * own variables. Each row of a table gives the variables and the tags expected from them, in
 * order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/DeviceLanguages.h"

namespace {

// An absent variable gives null and one set to nothing gives "", a difference the empty LC_ALL row
// needs. The pointers lead into the map's own strings, which outlive the call.
std::vector<std::string> From(const std::map<std::string, std::string>& environment) {
  return engine::DeviceLanguages::FromEnvironment([&](const char* name) -> const char* {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  });
}

TEST(DeviceLanguages, ReadsTheEnvironmentInGettextsOrder) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> tags;
  };
  // Encoding and modifier are cut off: "fr_FR.UTF-8@euro" becomes "fr_FR". The empty entry in
  // "pt_BR:es::ru" is dropped, and the locale's own tag comes last.
  const Case cases[] = {
      {"nothing set", {}, {}},
      {"LANG alone", {{"LANG", "ja_JP.UTF-8"}}, {"ja_JP"}},
      {"LC_MESSAGES over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, {"de_DE"}},
      {"LC_ALL over both", {{"LANG", "en_US"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "fr_FR.UTF-8@euro"}}, {"fr_FR"}},
      {"LANGUAGE first, then the locale",
       {{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "pt_BR:es::ru"}},
       {"pt_BR", "es", "ru", "en_GB"}},
      // gettext ignores LANGUAGE in the C locale, and so does a desktop that never chose one.
      {"LANGUAGE in the C locale", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "ko"}}, {}},
      {"LANGUAGE without a locale", {{"LANGUAGE", "ko"}}, {}},
      {"POSIX", {{"LC_ALL", "POSIX"}}, {}},
      {"an empty LC_ALL is not set", {{"LC_ALL", ""}, {"LANG", "zh_TW.Big5"}}, {"zh_TW"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(From(c.environment), c.tags);
  }
}

}  // namespace
