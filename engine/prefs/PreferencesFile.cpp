#include "engine/prefs/PreferencesFile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/JsonScan.h"

// Layout: {"version": 1, "values": {"Key": {"int": 5}, "Name": {"text": "..."}}}. Each value is
// an object with exactly one member so that the text "5" and the int 5 stay apart across a
// restart.

namespace engine {
namespace {

using Json = nlohmann::json;

// Parse() accepts exactly this number, so raising it makes existing files count as damaged unless
// Parse() learns to read them too.
constexpr int FormatVersion = 1;

const char* KindName(PreferenceKind kind) { return kind == PreferenceKind::Int ? "an int" : "a text"; }

// Leaves `ok` as Parsed initialises it; only the end of Parse() sets it to true.
PreferencesFile::Parsed Refuse(std::string reason) {
  PreferencesFile::Parsed parsed;
  parsed.reason = std::move(reason);
  return parsed;
}

}  // namespace

PreferencesFile::Parsed PreferencesFile::Parse(std::string_view text, const Kinds& declared) {
  // The parser would stop at a NUL byte and drop what follows it without a word.
  JsonScan::Fault fault = JsonScan::Check(text, std::numeric_limits<int>::max(), false);
  if (!fault.what.empty()) return Refuse(fault.what + ", on line " + std::to_string(fault.line));
  Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return Refuse("not valid JSON");
  if (!root.is_object()) return Refuse("the top level is not an object");
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != FormatVersion)
    return Refuse("unknown or missing \"version\"");
  auto entries = root.find("values");
  if (entries == root.end() || !entries->is_object()) return Refuse("missing \"values\" object");

  Parsed parsed;
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    const std::string& key = it.key();
    const Json& entry = it.value();
    const std::string notAValue = "value of \"" + key + "\" is not {\"int\": n} or {\"text\": s}";
    if (!entry.is_object() || entry.size() != 1) return Refuse(notAValue);
    auto number = entry.find("int");
    auto string = entry.find("text");
    PreferenceKind kind;
    if (number != entry.end()) {
      bool fits = false;
      int64_t n = 0;
      if (number->is_number_unsigned()) {
        uint64_t u = number->get<uint64_t>();
        fits = u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        n = static_cast<int64_t>(u);
      } else if (number->is_number_integer()) {
        n = number->get<int64_t>();
        fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
      }
      if (!fits) return Refuse("\"" + key + "\" is not a 32-bit integer");
      parsed.values[key] = static_cast<int32_t>(n);
      kind = PreferenceKind::Int;
    } else if (string != entry.end() && string->is_string()) {
      parsed.values[key] = string->get<std::string>();
      kind = PreferenceKind::Text;
    } else {
      return Refuse(notAValue);
    }
    // A known key of the other kind is damage, not a value to skip: the next save would write
    // over the player's real value with the default.
    auto wanted = declared.find(key);
    if (wanted != declared.end() && wanted->second != kind)
      return Refuse("\"" + key + "\" should hold " + KindName(wanted->second) + " but holds " + KindName(kind));
  }
  parsed.ok = true;
  return parsed;
}

std::string PreferencesFile::Write(const Values& values, bool& replaced, int64_t maxBytes) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) {
    if (const int32_t* n = std::get_if<int32_t>(&value))
      entries[key] = Json{{"int", *n}};
    else
      entries[key] = Json{{"text", std::get<std::string>(value)}};
  }
  Json root = {{"version", FormatVersion}, {"values", std::move(entries)}};
  replaced = false;
  auto dump = [&](int indent) {
    try {
      return root.dump(indent, ' ', false, replaced ? Json::error_handler_t::replace : Json::error_handler_t::strict);
    } catch (const Json::type_error&) {
      replaced = true;
      return root.dump(indent, ' ', false, Json::error_handler_t::replace);
    }
  };
  std::string text = dump(2) + "\n";
  // One line without a final newline is the shortest spelling of these values: no longer than
  // the file they were read from.
  if (static_cast<int64_t>(text.size()) > maxBytes) text = dump(-1);
  return text;
}

}  // namespace engine
