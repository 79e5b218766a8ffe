/*
 * Keeps one process-wide list of language tags, which Set replaces whole and Preferred exposes by
 * reference; FromEnvironment only computes a list and leaves the stored one alone.
 */
#include "engine/platform/DeviceLanguages.h"

namespace engine {
namespace {

std::vector<std::string>& Stored() {
  // Never deleted, so the list stays usable while other statics are destroyed at exit.
  static auto* tags = new std::vector<std::string>();
  return *tags;
}

// "ja_JP.UTF-8@euro" -> "ja_JP"; "C", "POSIX" and "" -> ""
std::string LocaleName(const std::string& value) {
  std::string name = value.substr(0, value.find_first_of(".@"));
  return name == "C" || name == "POSIX" ? std::string() : name;
}

}  // namespace

const std::vector<std::string>& DeviceLanguages::Preferred() { return Stored(); }

void DeviceLanguages::Set(std::vector<std::string> tags) { Stored() = std::move(tags); }

std::vector<std::string> DeviceLanguages::FromEnvironment(const std::function<const char*(const char*)>& lookup) {
  auto read = [&](const char* name) {
    const char* value = lookup(name);
    // Unset and empty read alike, so an empty LC_ALL falls through to LC_MESSAGES.
    return value ? std::string(value) : std::string();
  };
  std::string locale = read("LC_ALL");
  if (locale.empty()) locale = read("LC_MESSAGES");
  if (locale.empty()) locale = read("LANG");
  std::string messages = LocaleName(locale);
  std::vector<std::string> out;
  if (messages.empty()) return out;
  std::string list = read("LANGUAGE");
  // With <=, a trailing colon leaves start at size(), where substr still gives an empty, skipped
  // name: "de::fr:" yields de, fr.
  for (size_t start = 0; start <= list.size();) {
    size_t colon = list.find(':', start);
    std::string name = LocaleName(list.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (!name.empty()) out.push_back(name);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  // Duplicates stay: LANGUAGE=de_DE with LANG=de_DE.UTF-8 gives de_DE twice.
  out.push_back(messages);
  return out;
}

}  // namespace engine
